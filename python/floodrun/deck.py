"""floodrun.Deck: a job deck as records with named fields, written back as it was but for the fields changed.

    deck = floodrun.Deck.read("examples/watershed.dat")
    runoff = deck.find("RUNOFF", cross_section=10)[0]
    runoff["curve_number"] = 80.0      # written into columns 37-48 alone
    result = floodrun.run(deck)

A card's bytes are Latin-1 text here. A value that cannot be written in its field raises ValueError
naming the field; a field the record's kind has not raises KeyError.
"""

import os
import tempfile

from ._floodrun import deckmodel as _deck

__all__ = ["Deck"]


class Deck:
    """A deck: its records (a table's body in each header's `rows`), each with its fields by name."""

    def __init__(self, model, name=""):
        self._model = model
        self.name = name

    @classmethod
    def read(cls, deck):
        """The deck of a path (a name ending in .toml is read as TOML) or of the cards themselves (bytes,
        or a str that holds a line end)."""
        if isinstance(deck, (bytes, bytearray)):
            return cls(_deck.Deck.from_cards(bytes(deck)))
        if isinstance(deck, str) and ("\n" in deck or "\r" in deck):
            return cls(_deck.Deck.from_cards(deck.encode("latin-1")))
        if isinstance(deck, (str, os.PathLike)):
            path = os.fspath(deck)
            with open(path, "rb") as f:
                data = f.read()
            name = os.path.basename(path)
            if path.lower().endswith(".toml"):
                return cls(_deck.Deck.from_toml(data.decode("utf-8")), name)
            return cls(_deck.Deck.from_cards(data), name)
        raise TypeError("deck must be a path or the deck's cards (str or bytes)")

    @classmethod
    def from_toml(cls, text, name=""):
        """The deck of its TOML text; ValueError with the line when the text is not a deck."""
        return cls(_deck.Deck.from_toml(text), name)

    @property
    def records(self):
        return self._model.records

    def find(self, kind, **fields):
        """The records of `kind` whose fields hold the values given (cross_section=10, storm=3)."""
        found = []
        for record in self._model.records:
            if record.kind != kind or not record.named:
                continue
            if all(name in record and record[name] == value for name, value in fields.items()):
                found.append(record)
        return found

    def cards(self):
        """The card deck as bytes."""
        return self._model.cards()

    def text(self):
        """The card deck as text (each byte the Latin-1 character of its value)."""
        return self._model.cards().decode("latin-1")

    def to_toml(self):
        return self._model.to_toml(self.name or "deck")

    def copy(self):
        """An independent deck of the same cards."""
        return Deck(_deck.Deck.from_cards(self._model.cards()), self.name)

    def write(self, path):
        """Writes the cards as the file `path`, whole or not at all (a temporary file renamed)."""
        path = os.fspath(path)
        folder = os.path.dirname(os.path.abspath(path))
        handle, temporary = tempfile.mkstemp(dir=folder, prefix="." + os.path.basename(path) + ".")
        try:
            with os.fdopen(handle, "wb") as f:
                f.write(self._model.cards())
            os.replace(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.unlink(temporary)
            raise

    def __len__(self):
        return len(self._model.records)

    def __repr__(self):
        return f"<Deck {self.name or '(text)'}: {len(self)} records>"
