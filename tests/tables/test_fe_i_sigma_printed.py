"""The transcribed Fe I photoionization tables (tools/tables/sources/
fe_i/printed/sigma_*.py) against the counts and cross-references stated with them:
the families cover the catalogue and add up to the stated totals, every
printed size, end and single column of a table agrees wherever it is printed
again, the fine-grid step tallies add up, the coarse tables end by the stated
limit, the exact row-0 rule of eight tables reproduces every frequency printed
for them, and the printed thresholds and energies match the ion's E_K."""
import math
import re
from decimal import ROUND_HALF_EVEN, Decimal

import pytest

from tables.sources.fe_i.printed import sigma_coarse as K
from tables.sources.fe_i.printed import sigma_columns as C
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.printed import sigma_tables as T

KEYS = ("term", "term k", "k", "entry")


def key_of(header):
    h = [x.lower() for x in header]
    return next((j for j, x in enumerate(h) if x in KEYS), None)


def col(header, *names):
    return next((j for j, x in enumerate(header) if x.lower() in names), None)


def tables():
    for s in T.SECTIONS:
        for t in s["tables"]:
            yield s["title"], t


def catalogue():
    """(N, first and last frequency, first and last cross section) per term,
    from the eight catalogues by range of terms."""
    cat = {}
    for title, t in tables():
        if title.startswith(("Fine-grid tables", "Coarse-grid tables")) and "N" in t["header"]:
            for r in t["rows"]:
                cat[r[0]] = (r[2], r[3], r[4], r[5], r[6])
    return cat


CAT = catalogue()


def printed_columns():
    """(entry, column) -> set of (frequency, cross section) from every source."""
    seen = {}

    def add(k, c, nu, sg, where):
        if isinstance(c, str):  # "1164 (last)"
            c = int(re.match(r"\d+", c).group(0))
        seen.setdefault((k, c), set()).add((nu, sg, where))

    for k, (n, nu0, nu1, s0, s1) in CAT.items():
        add(k, 0, nu0, s0, "catalogue")
        add(k, n - 1, nu1, s1, "catalogue")
    for title, t in tables():
        h = [x.lower() for x in t["header"]]
        c = col(t["header"], "column")
        f = next((j for j, x in enumerate(h) if "freq" in x or "ν" in x or x.startswith("nu")), None)
        s = next((j for j, x in enumerate(h) if "cross" in x or "σ" in x or x.startswith("sigma")), None)
        if c is None or f is None or s is None:
            continue
        k = key_of(t["header"])
        for r in t["rows"]:
            entry = r[k] if k is not None else t["entry"]
            add(entry, r[c], r[f], r[s], title)
    for title, k, c, nu, sg in C.COLUMNS:
        if k is not None and c is not None:
            add(k, c, nu, sg, title)
    return seen


def test_families_cover_the_catalogue_and_add_up():
    assert sorted(CAT) == sorted(G.FINE + G.COARSE)
    assert len(G.FINE) + len(G.COARSE) == G.TABLES and G.K - G.TABLES == G.EMPTY
    empty = set(range(G.K)) - set(CAT)
    assert sorted(e for e in empty if e < 157) == G.EMPTY_BELOW_157
    fine = [CAT[k][0] for k in G.FINE]
    coarse = [CAT[k][0] for k in G.COARSE]
    assert sum(fine) == G.FINE_COLUMNS and sum(coarse) == G.COARSE_COLUMNS
    assert G.FINE_COLUMNS + G.COARSE_COLUMNS == G.COLUMNS and 2 * G.COLUMNS == G.VALUES
    assert (min(fine), max(fine)) == G.FINE_N and (min(coarse), max(coarse)) == G.COARSE_N
    assert len(set(fine + coarse)) == G.DISTINCT_SIZES
    for fam, (lo, hi), (elo, ehi) in ((G.FINE, G.FINE_FIRST, G.FINE_LAST), (G.COARSE, G.COARSE_FIRST, G.COARSE_LAST)):
        assert (min(CAT[k][1] for k in fam), max(CAT[k][1] for k in fam)) == (lo, hi)
        assert (min(CAT[k][2] for k in fam), max(CAT[k][2] for k in fam)) == (elo, ehi)
    for title, t in tables():
        if "STRUCTURE member" in t["header"] and "N" not in t["header"]:
            assert {r[0] for r in t["rows"]} <= empty, title


def test_every_printed_size_and_end_agrees_with_the_catalogue():
    checked = set()
    for title, t in tables():
        k = key_of(t["header"])
        n = col(t["header"], "n", "columns n")
        if k is None or n is None:
            continue
        first = next((j for j, x in enumerate(t["header"]) if x.lower().startswith(("first freq", "first ν", "nu first",
                                                                                    "row 0 first"))), None)
        for r in t["rows"]:
            assert r[n] == CAT[r[k]][0], (title, r[k])
            if first is not None:
                v = r[first]
                v = float(v.split(",")[0]) if isinstance(v, str) else v
                assert v == CAT[r[k]][1], (title, r[k])
            checked.add(r[k])
    assert checked == set(CAT)


def test_single_columns_agree_wherever_printed():
    seen = printed_columns()
    for (k, c), values in seen.items():
        assert k in CAT and 0 <= c < CAT[k][0], (k, c, values)
        pairs = {(nu, sg) for nu, sg, _ in values}
        assert len({nu for nu, _ in pairs}) == 1 and len({sg for _, sg in pairs}) == 1, (k, c, values)
    # single values printed without their partner
    for rows, part in ((C.COLUMN_FREQUENCIES, 0), (C.COLUMN_SIGMAS, 1)):
        for title, k, c, v in rows:
            assert k in CAT and 0 <= c < CAT[k][0], (title, k, c)
            assert {x[part] for x in seen.get((k, c), ())} <= {v}, (title, k, c)


def wider_tables():
    wider = {}
    for title, t in tables():
        h = [x.lower() for x in t["header"]]
        if title.startswith("Fine-grid") and "wider steps" in h:
            for r in t["rows"]:
                wider[r[0]] = dict(zip(h, r))
    return wider


def test_fine_step_tallies_add_up():
    assert sum(G.FINE_STEP_HISTOGRAM.values()) == G.FINE_STEPS == G.FINE_COLUMNS - len(G.FINE)
    wider = wider_tables()
    assert sorted(wider) == sorted(G.FINE)
    assert sum(w["wider steps"] for w in wider.values()) == G.FINE_STEPS - G.FINE_STEP_HISTOGRAM[5]
    for m in (6, 7, 8, 9):
        assert sum(w[f"{m}u"] for w in wider.values()) == G.FINE_STEP_HISTOGRAM[m]
    counts = [w["wider steps"] for w in wider.values()]
    assert (min(counts), max(counts)) == G.FINE_WIDER_PER_TABLE
    for k, w in wider.items():
        rest = w["wider steps"] - sum(w[f"{m}u"] for m in (6, 7, 8, 9))
        named = sum(v for x, v in w.items() if x in ("10u", "11u"))
        text = next((v for x, v in w.items() if "10u and more" in x), "none")
        assert rest == named + (0 if text == "none" else len(re.findall(r"\d+u \(", text))), k


def test_coarse_tables_end_by_the_stated_limit():
    for k in G.COARSE:
        n, first = CAT[k][0], CAT[k][1]
        assert n == 1 + math.floor((G.COARSE_LIMIT - first) / G.COARSE_STEP), k
        assert CAT[k][2] <= G.COARSE_LIMIT
    for k in G.NINE_TERMS:
        assert CAT[k][0] == 1 + math.floor((G.COARSE_LIMIT_NINE - CAT[k][1]) / G.COARSE_STEP), k


def rounded(x, digits):
    return x.quantize(Decimal(1).scaleb(x.adjusted() - digits + 1), rounding=ROUND_HALF_EVEN)


def rule_row(k):
    a, step = Decimal(repr(G.A_K[k])), Decimal(repr(G.RULE_STEP))
    d7, d6 = G.RULE_DIGITS
    row = [float(rounded(rounded(a + step * c, d7), d6)) for c in range(CAT[k][0])]
    return row


@pytest.mark.parametrize("k", G.RULE_ORDER)
def test_rule_of_eight_reproduces_every_printed_frequency(k):
    row = rule_row(k)
    for c, v in G.DEPARTURES[k].items():
        assert abs(row[c] - v) == pytest.approx(10.0 ** (math.floor(math.log10(v)) - 5)), (k, c)
        row[c] = v
    assert all(b > a for a, b in zip(row, row[1:]))
    printed = {c: {nu for nu, _, _ in vs} for (e, c), vs in printed_columns().items() if e == k}
    for _, e, c, nu in C.COLUMN_FREQUENCIES:
        if e == k:
            printed.setdefault(c, set()).add(nu)
    assert {0, CAT[k][0] - 1} <= set(printed)
    for c, nus in printed.items():
        assert nus == {row[c]}, (k, c)


def test_departure_tally_and_the_pinned_column():
    assert sum(len(d) for d in G.DEPARTURES.values()) == G.DEPARTURE_COUNT
    assert rule_row(91)[580] == G.RULE_91_580 and G.DEPARTURES[91][580] == 2.73749e15


def test_printed_thresholds_and_energies_match_the_ion():
    fe_i = pytest.importorskip("quorel.element.fe_i")
    E, I = fe_i.E_K(), fe_i.I()
    assert I == G.I
    exempt = {35}  # its figures use the energy that belongs to term 206
    assert {k for k, e in C.E_K.items() if E[k] != e} == exempt
    for title, t in tables():
        j = next((j for j, x in enumerate(t["header"]) if x.lower().startswith("threshold")), None)
        if j is None:
            continue
        for r in t["rows"]:
            printed = r[j]
            places = len(repr(printed).split(".")[1])
            if r[0] not in exempt:
                assert round(I - E[r[0]], places) == pytest.approx(printed, abs=1e-12), (title, r[0])


def half_millirydberg_steps():
    """Steps per size in units, from the grid table of the twelve tables."""
    for title, t in tables():
        if title.endswith("half-millirydberg grid") and "steps of 5" in t["header"]:
            h = t["header"]
            return {r[0]: {5: r[h.index("steps of 5")], **{m: r[h.index(str(m))] for m in (6, 7, 8, 9)}}
                    for r in t["rows"]}


@pytest.mark.parametrize("k", sorted(S.STEPS))
def test_single_table_step_lists_agree_with_the_range_tallies(k):
    s, w, n = S.STEPS[k], wider_tables()[k], CAT[k][0]
    if "main" in s:
        assert s["main"] + sum(s["larger"].values()) == n - 1
        assert sum(s["larger"].values()) == w["wider steps"]
        assert all(s["larger"].get(m, 0) == w[f"{m}u"] for m in (6, 7, 8, 9))
        half = half_millirydberg_steps().get(k)
        if half is not None:
            assert half == {5: s["main"], **{m: s["larger"].get(m, 0) for m in (6, 7, 8, 9)}}
        if k in S.STORED_STEPS:
            regular = sum(v for d, v in S.STORED_STEPS[k].items() if d < 1.7e12)
            assert regular == s["main"]
    for m, cols in s.get("after", {}).items():
        assert cols == sorted(cols) and all(0 <= c < n - 1 for c in cols)
        if "larger" in s:
            assert len(cols) == s["larger"][m], m


def test_row_one_tallies_add_up():
    for k, d in S.DECADES.items():
        assert sum(d.values()) == CAT[k][0], k
    assert S.BAND_12[1] == CAT[12][0]
    for k, (inside, n) in S.BAND_3E18_4E17.items():
        assert n == CAT[k][0] and inside < n
    assert sum(S.DIGITS_7[0].values()) == sum(S.DIGITS_7[1].values()) == CAT[7][0]


def test_leading_columns_below_the_threshold_match_the_ion():
    fe_i = pytest.importorskip("quorel.element.fe_i")
    E = fe_i.E_K()
    below = dict(K.BELOW_THRESHOLD)
    for title, t in tables():
        if "Columns below threshold" in t["header"]:
            j = t["header"].index("Columns below threshold")
            for r in t["rows"]:
                assert below.setdefault(r[0], r[j]) == r[j], r[0]
    assert set(below) <= set(G.COARSE)
    for k, n in below.items():
        edge = (G.I - E[k]) / G.H
        first = CAT[k][1]
        assert sum(first + c * G.COARSE_STEP < edge for c in range(CAT[k][0])) == n, k


def test_equal_runs_and_shared_columns_lie_inside_their_tables():
    for k, runs in K.EQUAL_RUNS.items():
        for a, b, v in runs:
            assert 0 <= a < b < CAT[k][0] and v > 0, k
    for cols in (K.SHARED_SPIKES, K.LARGEST_AT):
        for c, ks in cols.items():
            last = c if isinstance(c, int) else max(c)
            assert all(last < CAT[k][0] for k in ks), c
    assert len(K.QUINTETS) == 18 and set(K.QUINTETS) <= set(G.COARSE)
    assert set(K.JUMP_AT_19) <= set(G.FIFTEEN_EXCITED)


@pytest.mark.parametrize("start", sorted(G.RANGES))
def test_range_totals_and_spans(start):
    r = G.RANGES[start]
    t = r["terms"]
    terms = range(t[0], t[1] + 1) if len(t) == 2 else t
    # 75 and 144 lie inside the coarse ranges but belong to the fine one
    ks = [k for k in terms if k in CAT and (len(t) > 2 or k not in (75, 144))]
    n = [CAT[k][0] for k in ks]
    if "columns" in r:
        assert sum(n) == r["columns"]
    if "n" in r:
        assert (min(n), max(n)) == r["n"]
    assert (min(CAT[k][2] for k in ks), max(CAT[k][2] for k in ks)) == r["last"]
    if "first" in r:
        assert (min(CAT[k][1] for k in ks), max(CAT[k][1] for k in ks)) == r["first"]


def test_fifteen_table_features_fit_their_tables():
    assert sum(CAT[k][0] for k in S.FEATURES) == S.FIFTEEN_COLUMNS
    assert sorted(S.FEATURES) == sorted(G.FIFTEEN_FINE)
    for k, f in S.FEATURES.items():
        n = CAT[k][0]
        for key in ("below_1e-18", "below_1e-19"):
            if isinstance(f.get(key), tuple):
                count, a, b = f[key]
                assert 0 <= a < b < n and count <= b - a + 1, k
    wider = wider_tables()
    for k, share in G.BASE_SHARE.items():
        steps = CAT[k][0] - 1
        assert round(100 * (steps - wider[k]["wider steps"]) / steps, 1) == share, k
