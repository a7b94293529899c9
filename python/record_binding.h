// The binding of one result record of the library as a Python class: every field read-only, once, with
// its docstring, and from the same list its pickled state, equality and the names the stubs must have.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace floodrun::python {

namespace py = pybind11;

// Text from a deck, or written from one: Latin-1, byte for byte (every byte is a character).
inline py::str latin1(const std::string& text) {
    PyObject* decoded = PyUnicode_DecodeLatin1(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr);
    if (decoded == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// A time in hours as the print file and the CSV export give it: rounded to 0.0001 hour, which drops
// the noise of summed float increments (12.4, not 12.400001).
inline double hours(float time) { return std::round(static_cast<double>(time) * 10000.0) / 10000.0; }

// Whether numpy could be imported when the module was; set once at import.
bool& numpyPresent();

// A numpy view of the values that the record `owner` holds (no copy; the owner is the array's base,
// so it lives as long as the array), read-only, since the record is; a list without numpy.
template <typename T>
py::object valuesOf(const std::vector<T>& values, py::handle owner) {
    if (!numpyPresent()) return py::cast(values);
    py::array_t<T> view({static_cast<py::ssize_t>(values.size())}, {static_cast<py::ssize_t>(sizeof(T))}, values.data(),
                        owner);
    py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return view;
}

// The tuple of a record's rows (hydrographs, peaks, table rows), made once per record and kept in its
// instance dictionary under `key`: every read after the first is a dictionary look-up. A row shares the
// ownership of the record's values (no copy) but holds no reference to the record's Python object, so
// that no reference cycle keeps a result alive.
template <typename T, typename Row>
py::object rowsOf(py::handle owner, const char* key, std::vector<Row> T::*member) {
    py::dict kept = owner.attr("__dict__");
    if (PyObject* found = PyDict_GetItemString(kept.ptr(), key)) return py::reinterpret_borrow<py::object>(found);
    const std::shared_ptr<T> record = owner.cast<std::shared_ptr<T>>();
    std::vector<Row>& rows = (*record).*member;
    py::tuple made(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) made[i] = py::cast(std::shared_ptr<Row>(record, &rows[i]));
    kept[key] = made;
    return made;
}

// One record class: fields read-only with a docstring each, and from the same list its pickled state
// (the raw values, strings as bytes, numbers as the library holds them), equality by value and the
// tuple FIELDS of its public names.
template <typename T>
class RecordBinding {
public:
    RecordBinding(py::module_& m, const char* name, const char* doc) : cls_(m, name, doc, py::dynamic_attr()) {}

    // A number or flag, as held.
    template <typename M>
    RecordBinding& field(const char* name, M T::*member, const char* doc) {
        cls_.def_property_readonly(
            name, [member](const T& r) { return r.*member; }, doc);
        keep(name, member);
        return *this;
    }

    // A value shown through `show` (None where the print file shows dashes or blanks, an enumeration,
    // a time rounded as printed), kept raw in the pickled state.
    template <typename M, typename Show>
    RecordBinding& shown(const char* name, M T::*member, Show show, const char* doc) {
        cls_.def_property_readonly(
            name, [show](const T& r) -> py::object { return show(r); }, doc);
        keep(name, member);
        return *this;
    }

    // Text: Latin-1.
    RecordBinding& text(const char* name, std::string T::*member, const char* doc) {
        cls_.def_property_readonly(
            name, [member](const T& r) { return latin1(r.*member); }, doc);
        keep(name, member);
        return *this;
    }

    // Numbers: a read-only numpy view with the record as base (a list without numpy).
    template <typename V>
    RecordBinding& values(const char* name, std::vector<V> T::*member, const char* doc) {
        cls_.def_property_readonly(
            name, [member](py::object self) { return valuesOf(self.cast<const T&>().*member, self); }, doc);
        keep(name, member);
        return *this;
    }

    // Rows: a tuple made once per record.
    template <typename Row>
    RecordBinding& rows(const char* name, std::vector<Row> T::*member, const char* doc) {
        std::string key = std::string("_kept_") + name;
        cls_.def_property_readonly(
            name, [member, key](py::object self) { return rowsOf(self, key.c_str(), member); }, doc);
        keep(name, member);
        return *this;
    }

    // A record within the record (the summary of a run): made at the first read, sharing the values.
    template <typename Part>
    RecordBinding& part(const char* name, Part T::*member, const char* doc) {
        std::string key = std::string("_kept_") + name;
        cls_.def_property_readonly(
            name,
            [member, key](py::object self) -> py::object {
                py::dict kept = self.attr("__dict__");
                if (PyObject* found = PyDict_GetItemString(kept.ptr(), key.c_str()))
                    return py::reinterpret_borrow<py::object>(found);
                const std::shared_ptr<T> record = self.cast<std::shared_ptr<T>>();
                py::object made = py::cast(std::shared_ptr<Part>(record, &((*record).*member)));
                kept[key.c_str()] = made;
                return made;
            },
            doc);
        keep(name, member);
        return *this;
    }

    // A field held in the pickled state and compared, but not an attribute of its own (it shapes how
    // another one is shown).
    template <typename M>
    RecordBinding& hidden(M T::*member) {
        getters_.push_back([member](const T& r) { return stateOf(r.*member); });
        setters_.push_back([member](T& r, py::handle value) { restore(r.*member, value); });
        return *this;
    }

    // A value computed from the fields (not part of the pickled state).
    template <typename F>
    RecordBinding& computed(const char* name, F&& f, const char* doc) {
        cls_.def_property_readonly(name, std::forward<F>(f), doc);
        return *this;
    }

    template <typename F>
    RecordBinding& def(const char* name, F&& f, const char* doc = "") {
        cls_.def(name, std::forward<F>(f), doc);
        return *this;
    }

    // Equality other than the record's own operator== (of the fields that are data).
    RecordBinding& equality(std::function<bool(const T&, const T&)> equal) {
        equal_ = std::move(equal);
        return *this;
    }

    // Equality, pickling and FIELDS, after the last field.
    void finish() {
        auto equal = equal_ ? equal_ : [](const T& a, const T& b) { return a == b; };
        cls_.def(
            "__eq__",
            [equal](const T& a, py::object b) -> py::object {
                if (!py::isinstance<T>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                return py::bool_(equal(a, b.cast<const T&>()));
            },
            py::is_operator());
        cls_.attr("__hash__") = py::none();
        auto getters = getters_;
        auto setters = setters_;
        cls_.def(py::pickle(
            [getters](const T& r) {
                py::tuple state(getters.size());
                for (size_t i = 0; i < getters.size(); ++i) state[i] = getters[i](r);
                return state;
            },
            [setters](const py::tuple& state) {
                if (state.size() != setters.size()) throw std::runtime_error("a pickled record of another version");
                T r;
                for (size_t i = 0; i < setters.size(); ++i) setters[i](r, state[i]);
                return r;
            }));
        py::tuple names(names_.size());
        for (size_t i = 0; i < names_.size(); ++i) names[i] = py::str(names_[i]);
        cls_.attr("FIELDS") = names;
    }

    py::class_<T, std::shared_ptr<T>>& cls() { return cls_; }

private:
    template <typename M>
    void keep(const char* name, M T::*member) {
        names_.emplace_back(name);
        getters_.push_back([member](const T& r) { return stateOf(r.*member); });
        setters_.push_back([member](T& r, py::handle value) { restore(r.*member, value); });
    }

    static py::object stateOf(const std::string& s) { return py::bytes(s); }
    static py::object stateOf(const std::vector<bool>& v) {
        py::list out(v.size());
        for (size_t i = 0; i < v.size(); ++i) out[i] = py::bool_(v[i]);
        return out;
    }
    template <typename V>
    static py::object stateOf(const std::vector<V>& v) {
        if constexpr (std::is_arithmetic_v<V>) {
            return py::bytes(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(V));
        } else {
            py::list out(v.size());
            for (size_t i = 0; i < v.size(); ++i) out[i] = py::cast(v[i]);
            return out;
        }
    }
    template <typename M>
    static py::object stateOf(const M& value) {
        return py::cast(value);
    }

    static void restore(std::string& s, py::handle value) { s = value.cast<std::string>(); }
    static void restore(std::vector<bool>& v, py::handle value) {
        v.clear();
        for (py::handle item : value) v.push_back(item.cast<bool>());
    }
    template <typename V>
    static void restore(std::vector<V>& v, py::handle value) {
        if constexpr (std::is_arithmetic_v<V>) {
            const std::string raw = value.cast<std::string>();
            v.resize(raw.size() / sizeof(V));
            if (!v.empty()) std::memcpy(v.data(), raw.data(), v.size() * sizeof(V));
        } else {
            v.clear();
            for (py::handle item : value) v.push_back(item.cast<V>());
        }
    }
    template <typename M>
    static void restore(M& member, py::handle value) {
        member = value.cast<M>();
    }

    py::class_<T, std::shared_ptr<T>> cls_;
    std::vector<std::string> names_;
    std::function<bool(const T&, const T&)> equal_;
    std::vector<std::function<py::object(const T&)>> getters_;
    std::vector<std::function<void(T&, py::handle)>> setters_;
};

}  // namespace floodrun::python
