// The run and the check of the module: the deck's bytes in, the computation without the interpreter
// lock, the progress lines passed to a Python callable, and what stops a run early.
#pragma once

#include <pybind11/pybind11.h>

namespace floodrun::python {

// Adds run_text and check_text to the module.
void bindRunControl(pybind11::module_& m);

}  // namespace floodrun::python
