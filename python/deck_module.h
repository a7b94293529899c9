// The deck model's classes for Python (floodrun.Deck is built on them), added to the module _floodrun
// as its submodule deckmodel.
#pragma once

#include <pybind11/pybind11.h>

// Adds the classes Deck and Record of the deck model to `m`.
void addDeckModel(pybind11::module_ m);
