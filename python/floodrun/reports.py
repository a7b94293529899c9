"""The HTML report of runs: a run's page (RunResult.to_html()), the batch page of several runs
(floodrun.report()), and the page a pickled result carries with it."""

import os

from . import _floodrun


def to_html(self):
    """The HTML report page of the run, as floodrun --report writes it (a run made with report=True,
    the default)."""
    page = self._report_page()
    if page is None:
        page = self.__dict__.get("_kept_page")
    if page is None:
        raise ValueError("the run kept no report: run it with report=True")
    return page.decode("utf-8")


def deck_name(self):
    """The name the messages and the report give the deck (empty when the run kept no report)."""
    name = self._report_deck_name()
    if name is None:
        name = self.__dict__.get("_kept_deck_name", "")
    return name


def _restore(state, page, name):
    result = _floodrun.RunResult.__new__(_floodrun.RunResult)
    result.__setstate__(state)
    if page is not None:
        result.__dict__["_kept_page"] = page
        result.__dict__["_kept_deck_name"] = name
    return result


def _reduce(self, protocol=None):
    # The report's records stay in the process; its page and deck name travel with the result.
    page = self._report_page()
    if page is None:
        page = self.__dict__.get("_kept_page")
    return _restore, (self.__getstate__(), page, self.deck_name)


def _write_whole(path, data):
    """Writes `data` to `path` under a temporary name and renames it when whole. The temporary name is
    new and hidden, created exclusively ("x"), so that no file or link already standing beside `path`
    is ever written through or removed."""
    folder, name = os.path.split(path)
    temporary = os.path.join(folder, f".{name}.{os.getpid()}-{os.urandom(4).hex()}.part")
    created = False
    try:
        with open(temporary, "xb") as f:
            created = True
            f.write(data)
        os.replace(temporary, path)
    except BaseException:
        if created and os.path.lexists(temporary):
            os.remove(temporary)
        raise


def report(results, path):
    """Writes the batch page of a list of results (each run with report=True) to `path`, and each run's
    own page beside it as <deck name>.html (a name taken twice gets -2, -3, ...), linked from its row.
    """
    path = os.fspath(path)
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    taken = {os.path.basename(path)}
    decks, links = [], []
    for k, result in enumerate(results):
        deck = result.deck_name or f"deck{k + 1}"
        stem = os.path.splitext(os.path.basename(deck))[0] or f"deck{k + 1}"
        link, n = stem + ".html", 1
        while link in taken:
            n += 1
            link = f"{stem}-{n}.html"
        taken.add(link)
        _write_whole(os.path.join(folder, link), result.to_html().encode("utf-8"))
        decks.append(deck)
        links.append(link)
    _write_whole(path, _floodrun.batch_page(list(results), decks, links))


def attach():
    """Gives RunResult its report methods and its pickling with the page."""
    _floodrun.RunResult.to_html = to_html
    _floodrun.RunResult.deck_name = property(deck_name, doc=deck_name.__doc__)
    _floodrun.RunResult.__reduce_ex__ = _reduce
