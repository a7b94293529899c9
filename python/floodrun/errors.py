"""The exceptions of RunResult.raise_for_status(): a job cancelled by a fatal data error, and a run
ended by a failure of the system."""


class DeckError(Exception):
    """Status 1: a job was cancelled by a fatal data error of the deck.

    job: the job's number; record: the deck's record read last when it was cancelled; message: the
    message, as standard error names it; result: the whole RunResult.
    """

    def __init__(self, job, record, message, result=None):
        super().__init__(f"job {job} cancelled at record {record}: {message}")
        self.job = job
        self.record = record
        self.message = message
        self.result = result


class RunFailure(Exception):
    """Status 2: the run was ended by a failure of the system (a field that cannot be read, the end of
    the deck inside a job, a tab, the run stopped). failure: the one line naming it; result: the whole
    RunResult."""

    def __init__(self, failure, result=None):
        super().__init__(failure)
        self.failure = failure
        self.result = result


def raise_for_status(result):
    """Raises DeckError for status 1 (the first cancelled job) and RunFailure for status 2; returns the
    result itself for status 0, so that it chains: floodrun.run(deck).raise_for_status().hydrographs."""
    if result.status == 2:
        raise RunFailure(result.failure, result)
    if result.status == 1:
        job = next((j for j in result.jobs if j.cancelled), None)
        if job is None:  # no JOB record in the deck
            raise DeckError(0, 0, result.error_text.strip(), result)
        raise DeckError(job.job, job.record_number, job.message, result)
    return result
