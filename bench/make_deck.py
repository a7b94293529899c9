#!/usr/bin/env python3
# Writes a valid KELPO job deck of a chosen size for the benchmark: jobs, operations per job, storms
# and alternates, each job with its XSECTN and STRUCT rating tables, in the style of examples/watershed.dat.
"""Writes a job deck of card-image records that floodrun runs and deckcheck passes.

Each job is a chain of watershed units. A unit is the example watershed's pattern of eight standard
control records over two cross sections and one structure of its own:

    RUNOFF at section b into 1; REACH at b from 1 into 2 (rating table of b); RUNOFF at b into 3;
    ADDHYD at b of 2 and 3 into 4; RESVOR at structure s from 4 into 5; REACH at section c from 5
    into 6 (given X and M); DIVERT at c from 6 into 1 and 2 (the diverted flow to section 200);
    SAVMOV at c from 1 into 7.

Every unit starts again from its own RUNOFF, so flows stay within the rating tables however long
the chain. A job of N operations holds N // 8 whole units and, for a remainder, the first records
of one more. Each pass of the executive part is one COMPUT over the whole list for one alternate and
storm, closed by ENDCMP: alternate a runs on built-in rain table 1 + (a - 1) mod 3, storm k has a
rain depth of 4.0 + 0.4 (k - 1) inches, all with rain duration 1.0 on those 24-hour tables.
"""
import argparse
import sys

UNIT_RECORDS = 8
MAX_UNITS = 99              # 2 sections a unit (1-198) and one structure (1-99)
MAX_RECORDS = 600           # standard control records in a job
MAX_STORMS = 10             # storm numbers kept for the summaries
MAX_ALTERNATES = 99         # alternate numbers fit columns 66-67
SUMMARY_CAPACITY = 16000    # alternates x storms x summarised places held for summary table 3
DIVERTED_SECTION = 200      # where every DIVERT sends its diverted flow

# Rating tables of the first example watershed deck: (elevation, discharge, end area or storage).
SECTION_B = [(100.0, 0.0, 0.0), (101.0, 120.0, 50.0), (102.0, 553.0, 150.0), (104.0, 2198.0, 400.0),
             (106.0, 6800.0, 900.0), (108.0, 15200.0, 1600.0), (110.0, 28450.0, 2500.0)]
SECTION_C = [(90.0, 0.0, 0.0), (91.0, 150.0, 60.0), (92.0, 640.0, 170.0), (95.0, 2600.0, 450.0),
             (97.0, 7500.0, 950.0), (99.0, 16500.0, 1700.0), (101.0, 30000.0, 2600.0)]
SECTION_D = [(88.0, 0.0, 0.0), (89.0, 40.0, 25.0), (90.0, 180.0, 70.0), (92.0, 700.0, 180.0),
             (94.0, 2000.0, 400.0), (96.0, 5200.0, 800.0)]
STRUCTURE = [(100.0, 0.0, 0.0), (102.0, 20.0, 40.0), (104.0, 60.0, 110.0), (106.0, 150.0, 220.0),
             (108.0, 600.0, 380.0), (110.0, 1500.0, 600.0), (112.0, 3200.0, 900.0),
             (114.0, 6000.0, 1300.0)]


class Card:
    """One 80-column record, filled field by field at 1-based columns."""

    def __init__(self):
        self.cols = [' '] * 80

    def put(self, column, text):
        for i, ch in enumerate(text):
            self.cols[column - 1 + i] = ch
        return self

    def right(self, first, last, text):
        width = last - first + 1
        if len(text) > width:
            raise ValueError(f'{text!r} does not fit columns {first}-{last}')
        return self.put(first, text.rjust(width))

    def integer(self, first, last, value):
        return self.right(first, last, str(value)) if value else self

    def real(self, first, last, value, decimals=1):
        return self.right(first, last, f'{value:.{decimals}f}') if value is not None else self

    def text(self):
        return ''.join(self.cols).rstrip()


def general(code, keyword, number, section=0, structure=0, loc1=0, loc2=0, loc3=0,
            fields=(None, None, None), options=(), ident=''):
    """A record in the general layout: data code, keyword, number, places, locations, three data
    fields, the output options named in `options` and the record identifier."""
    c = Card().integer(1, 2, code).put(4, keyword).integer(10, 11, number)
    c.integer(13, 15, section).integer(16, 17, structure)
    c.integer(18, 19, loc1).integer(20, 21, loc2).integer(22, 23, loc3)
    for i, value in enumerate(fields):
        c.real(25 + 12 * i, 36 + 12 * i, value)
    option_column = {'PEAK': 61, 'HYD': 63, 'ELEV': 65, 'VOL': 67, 'FILE': 69, 'SUM': 71}
    for name in options:
        c.put(option_column[name], '1')
    return c.put(73, ident[:8]).text()


def table(code, keyword, section, structure, header_fields, body):
    lines = [general(code, keyword, 0, section, structure, fields=header_fields)]
    for row in body:
        c = Card().integer(1, 2, 8)
        for i, value in enumerate(row):
            c.real(25 + 12 * i, 36 + 12 * i, value)
        lines.append(c.text())
    lines.append(Card().integer(1, 2, 9).put(4, 'ENDTBL').text())
    return lines


def unit_records(u, variant, sum_everywhere):
    """The eight standard control records of unit u (1-based); `variant` varies the subareas."""
    b, c, s = 2 * u - 1, 2 * u, u
    area1 = 1.5 + 0.1 * (variant % 5)
    area2 = 0.8 + 0.1 * (variant % 3)
    cn1 = 75.0 + 2.0 * (variant % 4)
    tc1 = 1.2 + 0.1 * (variant % 3)
    summary = ('SUM',) if sum_everywhere else ()
    outlet = ('SUM',)   # the unit's outlet is always summarised
    ident = f'U{u:03d}R'
    return [
        general(6, 'RUNOFF', 1, b, 0, 0, 0, 1, (area1, cn1, tc1), ('PEAK', 'VOL') + summary, ident + '1'),
        general(6, 'REACH ', 3, b, 0, 1, 0, 2, (5000.0, None, None), ('PEAK', 'VOL') + summary, ident + '2'),
        general(6, 'RUNOFF', 1, b, 0, 0, 0, 3, (area2, 80.0, 0.8), ('PEAK', 'VOL') + summary, ident + '3'),
        general(6, 'ADDHYD', 4, b, 0, 2, 3, 4, options=('PEAK', 'HYD', 'ELEV', 'VOL') + summary,
                ident=ident + '4'),
        general(6, 'RESVOR', 2, 0, s, 4, 0, 5, (100.0, None, None), ('PEAK', 'HYD', 'ELEV', 'VOL') + summary,
                ident + '5'),
        general(6, 'REACH ', 3, c, 0, 5, 0, 6, (3000.0, 1.2, 1.3), ('PEAK', 'VOL') + summary, ident + '6'),
        general(6, 'DIVERT', 6, c, 0, 6, 1, 2, (500.0, 0.8, float(DIVERTED_SECTION)),
                ('PEAK', 'ELEV', 'VOL') + outlet, ident + '7'),
        general(6, 'SAVMOV', 5, c, 0, 1, 0, 7, ident=ident + '8'),
    ]


def job_lines(number, operations, storms, alternates):
    units = -(-operations // UNIT_RECORDS)
    # Summarised places: sections b and c and structure s of every unit, and the diverted section.
    # When every record's summary would not fit summary table 3, only the unit outlets are summarised.
    places = 3 * units + 1
    sum_everywhere = alternates * storms * places <= SUMMARY_CAPACITY
    job = Card().put(1, 'JOB').put(5, 'KELPO').put(21, 'VALK').put(41, 'PASS=').right(46, 48, '1')
    if sum_everywhere:
        job.put(51, 'SUMMARY')
    lines = [job.text(),
             Card().put(1, 'TITLE').right(7, 9, str(number % 1000))
                   .put(11, f'BENCHMARK WATERSHED {number} - {units} UNITS, {operations} OPERATIONS').text(),
             Card().put(1, 'TITLE')
                   .put(11, f'{storms} STORMS, {alternates} ALTERNATES, RAIN TABLES 1-3 AT DURATION 1.0').text()]
    records = []
    for u in range(1, units + 1):
        b, c = 2 * u - 1, 2 * u
        lines += table(2, 'XSECTN', b, 0, (1.0, 104.0), SECTION_B)
        lines += table(2, 'XSECTN', c, 0, (1.0, 95.0), SECTION_C)
        lines += table(3, 'STRUCT', 0, u, (None, None, None), STRUCTURE)
        records += unit_records(u, number + u, sum_everywhere)
    lines += table(2, 'XSECTN', DIVERTED_SECTION, 0, (1.0, 93.0), SECTION_D)
    records = records[:operations]
    lines += records
    lines.append(Card().put(4, 'ENDATA').text())
    lines.append(general(7, 'INCREM', 6, fields=(0.2, None, None)))
    # FROM the first record's section, THRU the place of the last record.
    last = records[-1]
    last_section, last_structure = int(last[12:15].strip() or 0), int(last[15:17].strip() or 0)
    for a in range(1, alternates + 1):
        for k in range(1, storms + 1):
            c = Card().integer(1, 2, 7).put(4, 'COMPUT').integer(10, 11, 7).integer(13, 15, 1)
            if last_section:
                c.integer(19, 21, last_section)
            else:
                c.integer(22, 23, last_structure)
            c.real(25, 36, 0.0).real(37, 48, 4.0 + 0.4 * (k - 1)).real(49, 60, 1.0)
            c.integer(61, 61, 1 + (a - 1) % 3).integer(62, 63, 2).integer(66, 67, a).integer(70, 71, k)
            lines.append(c.text())
            lines.append(Card().put(4, 'ENDCMP').put(11, '1').text())
    lines.append(Card().put(4, 'ENDJOB').put(11, '2').text())
    return lines


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('--jobs', type=int, default=1, help='jobs in the deck (default 1)')
    p.add_argument('--operations', type=int, default=UNIT_RECORDS,
                   help=f'standard control records per job, 1-{MAX_RECORDS} (default {UNIT_RECORDS})')
    p.add_argument('--storms', type=int, default=2, help=f'storms per alternate, 1-{MAX_STORMS} (default 2)')
    p.add_argument('--alternates', type=int, default=1,
                   help=f'alternates per job, 1-{MAX_ALTERNATES} (default 1)')
    p.add_argument('-o', '--output', default='-', help='deck file to write (default: standard output)')
    a = p.parse_args(argv)
    if a.jobs < 1:
        p.error('--jobs must be at least 1')
    if not 1 <= a.operations <= min(MAX_RECORDS, MAX_UNITS * UNIT_RECORDS):
        p.error(f'--operations must be 1-{MAX_RECORDS}')
    if not 1 <= a.storms <= MAX_STORMS:
        p.error(f'--storms must be 1-{MAX_STORMS}')
    if not 1 <= a.alternates <= MAX_ALTERNATES:
        p.error(f'--alternates must be 1-{MAX_ALTERNATES}')
    lines = []
    for n in range(1, a.jobs + 1):
        lines += job_lines(n, a.operations, a.storms, a.alternates)
    text = '\n'.join(lines) + '\n'
    if a.output == '-':
        sys.stdout.write(text)
    else:
        with open(a.output, 'w', newline='\n') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
