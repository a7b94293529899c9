// The submodule _floodrun.deckmodel: the deck model of floodrun-deck for Python. Decks, records and
// their fields by name; card bytes are Latin-1 text in Python; a value that cannot be written raises ValueError.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdlib>
#include <string>

#include "python/deck_module.h"

#include "deckmodel/deck_toml.h"

namespace py = pybind11;
using deckmodel::Deck;
using deckmodel::FieldValue;
using deckmodel::Record;

namespace {

// PyUnicode_DecodeLatin1 returns a new reference, so reinterpret_steal takes it over without
// adding another; borrowing it instead would leak one string per call. Each byte becomes the
// character of the same number, so byte 0xE9 turns into U+00E9.
py::str latin1(const std::string& bytes) {
    PyObject* text = PyUnicode_DecodeLatin1(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), nullptr);
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

// Latin-1 bytes of a Python str; a character above U+00FF cannot stand in a card.
std::string bytesOf(const py::str& text) {
    // The result is a new reference that this function has to give back itself, unlike the py::
    // objects around it.
    PyObject* bytes = PyUnicode_AsLatin1String(text.ptr());
    if (bytes == nullptr) {
        // The failed call leaves its own Python error set; it is cleared so that the ValueError
        // thrown next is the one the caller sees.
        PyErr_Clear();
        throw py::value_error("a character outside Latin-1 cannot stand in a card");
    }
    // The explicit size keeps bytes after an embedded NUL. The copy has to be made before the
    // reference is dropped, because the pointer leads into the bytes object.
    std::string out(PyBytes_AsString(bytes), static_cast<size_t>(PyBytes_Size(bytes)));
    Py_DECREF(bytes);
    return out;
}

// A field's value in Python: None for blank, int, float (the float's shortest decimal), str.
py::object toPython(const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return py::none();
    if (const auto* i = std::get_if<int32_t>(&value)) return py::int_(*i);
    // Widening the float directly would expose its binary error: 0.1f would show as
    // 0.10000000149011612. Going through its decimal text gives Python 0.1.
    if (std::holds_alternative<float>(value))
        return py::float_(std::strtod(deckmodel::valueText(value).c_str(), nullptr));
    return latin1(std::get<std::string>(value));
}

// The type tests run in order and the first match decides; `name` serves the error messages alone.
FieldValue fromPython(const py::handle& value, const std::string& name) {
    if (value.is_none()) return std::monostate{};
    // Python's bool is a subclass of int, so this test must come before the integer one, or True
    // would be stored as 1.
    if (py::isinstance<py::bool_>(value)) throw py::value_error(name + ": a number or text is needed, not a bool");
    if (py::isinstance<py::int_>(value)) {
        const long long v = value.cast<long long>();
        // The value is held in 64 bits for this comparison: 3000000000 is refused here, where a
        // direct cast to int32_t would change it.
        if (v < INT32_MIN || v > INT32_MAX)
            throw py::value_error(name + ": " + std::to_string(v) + " does not fit in a field");
        return static_cast<int32_t>(v);
    }
    // A Python float is a double, so it is rounded to single precision here; toPython undoes the
    // visible effect by way of the decimal text.
    if (py::isinstance<py::float_>(value)) return static_cast<float>(value.cast<double>());
    if (py::isinstance<py::str>(value)) return bytesOf(value.cast<py::str>());
    throw py::value_error(name + ": a number or text is needed");
}

bool hasField(const Record& record, const std::string& name) {
    for (const auto& def : record.fieldDefs())
        if (def.name == name) return true;
    return false;
}

// Raises KeyError, as a dict does for an unknown key, and so keeps a wrong name apart from a wrong
// value, which raises ValueError.
void requireField(const Record& record, const std::string& name) {
    if (!hasField(record, name)) throw py::key_error(std::string(record.kind()) + " has no field '" + name + "'");
}

}  // namespace

void addDeckModel(py::module_ m) {
    // No constructor is bound, so Python cannot create a Record by calling the class; it reaches
    // records through a Deck or through the rows of another Record.
    py::class_<Record>(m, "Record")
        .def_property_readonly("kind", [](const Record& r) { return std::string(r.kind()); })
        .def_property_readonly("line", [](const Record& r) { return r.number; })
        .def_property_readonly("card", [](const Record& r) { return latin1(r.card); })
        .def_property_readonly("named", &Record::named)
        .def_property_readonly("problem", [](const Record& r) { return r.problem; })
        .def_property_readonly("label", &Record::label)
        .def_property_readonly("names",
                               [](const Record& r) {
                                   // The names are copied into strings of their own, in the order
                                   // of the field definitions, and reach Python as a new list.
                                   std::vector<std::string> names;
                                   for (const auto& def : r.fieldDefs()) names.emplace_back(def.name);
                                   return names;
                               })
        .def_property_readonly(
            "rows",
            [](Record& r) { return py::cast(r.rows, py::return_value_policy::reference_internal, py::cast(&r)); },
            py::keep_alive<0, 1>())
        .def("__contains__", [](const Record& r, const std::string& name) { return hasField(r, name); })
        .def("__getitem__",
             [](const Record& r, const std::string& name) {
                 requireField(r, name);
                 try {
                     return toPython(r.get(name));
                 } catch (const deckmodel::EditError& e) {
                     throw py::value_error(e.what());
                 }
             })
        .def("__setitem__",
             [](Record& r, const std::string& name, const py::object& value) {
                 // Checked outside the try block, so that an unknown name is a KeyError before the
                 // value is even looked at.
                 requireField(r, name);
                 try {
                     // The value is converted completely before set is called, so one that
                     // fromPython refuses leaves the record as it was.
                     r.set(name, fromPython(value, name));
                 } catch (const deckmodel::EditError& e) {
                     throw py::value_error(e.what());
                 }
             })
        .def("__repr__",
             [](const Record& r) { return "<Record line " + std::to_string(r.number) + ": " + r.label() + ">"; });

    // The records are cast with reference_internal and the deck as parent: Python works on the
    // deck's own elements, not on copies, and each of them keeps the deck alive. The list around
    // them is new at every access, so adding to it does not add to the deck.
    py::class_<Deck>(m, "Deck")
        .def_static("from_cards", [](const py::bytes& cards) { return Deck::fromCards(std::string(cards)); })
        .def_static("from_toml",
                    [](const py::str& text) {
                        try {
                            return deckmodel::fromToml(text.cast<std::string>());
                        } catch (const deckmodel::TomlError& e) {
                            throw py::value_error("line " + std::to_string(e.line()) + ": " + e.what());
                        }
                    })
        .def("cards", [](const Deck& d) { return py::bytes(d.cards()); })
        .def(
            "to_toml", [](const Deck& d, const std::string& name) { return deckmodel::toToml(d, name); },
            py::arg("name"))
        .def_property_readonly(
            "records",
            [](Deck& d) { return py::cast(d.records, py::return_value_policy::reference_internal, py::cast(&d)); },
            py::keep_alive<0, 1>());
}
