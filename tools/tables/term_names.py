"""Term names: what a STRUCTURE member name tells of its term.

`parse(name, special)` reads the outer electron (shell n, orbital l), the
multiplicity 2S+1 and the parity from a member name `LS_<core>_<configuration
and terms>` (a `Term`); `term_token`, `final_term`, `configuration` and
`marked_parity` read single tokens, `is_group` tells a name joining a group's
first and last level. The records and the samplers read the quantum numbers of
their terms here; nothing here writes a header.
"""
from __future__ import annotations

import re
from dataclasses import dataclass, replace
from typing import Mapping

ORBITALS = "spdfghiklmnoqrtuv"   # l = 0, 1, 2, ... (no j)
LETTERS = ORBITALS.upper()
# Closed cores (even) and the shell and orbital of their outermost electrons.
CORES = {"He": (1, 0), "Ne": (2, 1), "Ar": (3, 1)}

_CONFIG = re.compile(rf"^(\d+)([{ORBITALS}])(\d*)$")                  # 2p3, 10d, 4s
_TERM = re.compile(rf"^([a-z]?)(\d)([{LETTERS}])(o?)(\d*)$")          # 3Po0, a5D, y1Ho, 3F2
_LETTER = re.compile(rf"^([{LETTERS}])(o?)$")                          # D, Ho, Ko (no multiplicity)


@dataclass(frozen=True)
class Term:
    """What a term name tells: the outer electron (shell n, orbital l), the
    multiplicity 2S+1 and the parity ("odd", "even"; None where the name
    does not mark it: a group of levels, or a name ending in an orbital or
    in a bare letter). A hydrogenic shell has no single orbital (l None)."""

    n: int
    l: int | None
    mult: int | None
    parity: str | None


def _part(core: str, tokens: list[str], name: str) -> Term:
    """One name part: configuration tokens and parent or final terms."""
    outer, config_l, last = CORES[core], 0, None
    for t in tokens:
        if (m := _CONFIG.match(t)) is not None:
            outer = (int(m[1]), ORBITALS.index(m[2]))
            config_l += outer[1] * (int(m[3]) if m[3] else 1)
            last = None
        elif (m := _TERM.match(t)) is not None:
            last = m
        elif (m := _LETTER.match(t)) is not None:
            last = None
        else:
            raise ValueError(f"{name}: unknown token {t!r}")
    parity = "odd" if config_l % 2 else "even"
    return Term(outer[0], outer[1], None if last is None else int(last[2]), parity)


@dataclass(frozen=True)
class TermToken:
    """What one term token spells (`z7Do`, `3Po1`, `4Fo4`): the letter in
    front of the multiplicity ("" where none), the multiplicity 2S+1, L, the
    "o" of an odd term and the digits after it ("" where none: a level J, a
    weight 2J+1 or a seniority, as the ion writes them)."""

    letter: str
    mult: int
    L: int
    odd: bool
    digits: str

    @property
    def term(self) -> str:
        """The token without its letter and its digits: `3Po`."""
        return f"{self.mult}{LETTERS[self.L]}{'o' if self.odd else ''}"


def term_token(token: str) -> TermToken | None:
    """The term one name token spells, None where it spells none."""
    m = _TERM.match(token)
    return None if m is None else TermToken(m[1], int(m[2]), LETTERS.index(m[3]), bool(m[4]), m[5])


def final_term(name: str) -> TermToken | None:
    """The term the last token of a member name spells, None where it spells
    none (a label, or a name ending in an orbital or a bare letter)."""
    head, _, last = name.rpartition("_")
    return term_token(last) if head else None


def configuration(token: str) -> tuple[int, int, int] | None:
    """(n, l, number of electrons) of a configuration token (`3d6`, `4s`),
    None where the token is none."""
    m = _CONFIG.match(token)
    return None if m is None else (int(m[1]), ORBITALS.index(m[2]), int(m[3]) if m[3] else 1)


def marked_parity(name: str) -> str | None:
    """The parity the final term of a name spells ("o": odd), None where the
    name ends in no term with a multiplicity."""
    t = term_token(name.rsplit("_", 1)[-1])
    return None if t is None else ("odd" if t.odd else "even")


def parse(name: str, special: Mapping[str, Term] | None = None) -> Term:
    """The term of a STRUCTURE member name `LS_<core>_<configuration and
    terms>`: parent terms may stand between orbitals (`3d6_3G_4s_4p_3Po_y1Ho`),
    a final term may carry a letter before its multiplicity (`a5D`, `z7Do`)
    and digits after it (a level: `3Po1`, a weight: `2Po4`, a seniority:
    `3F2`). Parity is that of the configuration (a name spelling a final
    term without the "o" its configuration asks for, O II's
    `LS_He_2s2_2p3_4S`, keeps the odd parity); a name of the core alone
    (`LS_Ne_1S`) is the closed core, `LS_<n>` a hydrogenic shell. A name
    joining the names of its first and last level
    (`LS_Ne_7h_Ne_7i`) is a group: the outer electron of the last, no
    multiplicity or parity. Labels outside the scheme come from `special`;
    any other token raises ValueError."""
    if special and name in special:
        return special[name]
    tokens = name.split("_")
    if len(tokens) == 2 and tokens[0] == "LS" and tokens[1].isdigit():
        return Term(int(tokens[1]), None, None, None)  # the hydrogenic shell n (H I LS_3)
    if tokens[0] != "LS" or len(tokens) < 3 or tokens[1] not in CORES:
        raise ValueError(f"{name}: not an LS term name")
    parts = []
    for t in tokens[1:]:
        if t in CORES:
            parts.append((t, []))
        else:
            parts[-1][1].append(t)
    terms = [_part(core, p, name) for core, p in parts]
    if len(terms) == 1:
        return terms[0]
    return replace(terms[-1], mult=None, parity=None)


def is_group(name: str) -> bool:
    """Whether a member name joins the names of a group's first and last level."""
    return sum(t in CORES for t in name.split("_")[1:]) > 1
