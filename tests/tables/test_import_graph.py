"""The import graph of the table generator (every module under tools/tables):
imports stand at module level only, no module reaches itself through its
imports, so that every module can be read from the ones below it, and the
samplers and the rules reach the term-name parser but never the module that
writes the ion headers and registration units."""
import ast
from pathlib import Path

import tables

ROOT = Path(tables.__file__).resolve().parent


def module_names() -> dict[str, Path]:
    """Dotted name of every module of the package -> its file."""
    out = {}
    for f in sorted(ROOT.rglob("*.py")):
        parts = ("tables",) + f.relative_to(ROOT).with_suffix("").parts
        out[".".join(parts[:-1] if parts[-1] == "__init__" else parts)] = f
    return out


def imports(tree: ast.Module, known: set[str]) -> set[str]:
    """The modules of the package that a module imports."""
    out = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            out |= {a.name for a in node.names if a.name in known}
        elif isinstance(node, ast.ImportFrom) and node.module and node.level == 0:
            for a in node.names:
                sub = f"{node.module}.{a.name}"
                if sub in known:
                    out.add(sub)
                elif node.module in known:
                    out.add(node.module)
    return out


def nested_imports(tree: ast.Module) -> list[int]:
    """Lines of the import statements inside a function or a class."""
    lines = []
    for node in ast.walk(tree):
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef, ast.Lambda, ast.ClassDef)):
            lines += [n.lineno for n in ast.walk(node) if isinstance(n, (ast.Import, ast.ImportFrom))]
    return sorted(set(lines))


def cycles(graph: dict[str, set[str]]) -> list[list[str]]:
    """The strongly connected components of more than one module, and the
    modules importing themselves (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1 or v in graph[v]:
                out.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def reached(graph: dict[str, set[str]], start: str) -> set[str]:
    """The modules that `start` imports, directly or through others."""
    seen, todo = set(), [start]
    while todo:
        for w in graph[todo.pop()] - seen:
            seen.add(w)
            todo.append(w)
    return seen


MODULES = module_names()
TREES = {name: ast.parse(f.read_text(), str(f)) for name, f in MODULES.items()}
GRAPH = {name: imports(tree, set(MODULES)) for name, tree in TREES.items()}


def test_imports_stand_at_module_level():
    nested = {name: lines for name, tree in TREES.items() if (lines := nested_imports(tree))}
    assert nested == {}


def test_no_module_reaches_itself_through_its_imports():
    assert cycles(GRAPH) == []


def test_the_graph_is_read_from_the_sources():
    # The walk sees the package as it is: the generator imports the records'
    # package, a record its ion, a builder the printed values it uses.
    assert "tables.sources" in GRAPH["tables.generate"]
    assert "tables.sources.o_i.ion" in GRAPH["tables.sources.o_i.sigma_vs_nu_K"]
    assert "tables.sources.o_i.printed.sigma_vs_nu_K" in GRAPH["tables.sources.o_i.sigma.steps"]
    assert cycles({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"d"}, "e": set()}) == [["a", "b", "c"], ["d"]]


def test_samplers_and_rules_reach_no_writer_of_cpp():
    # A sampler or a rule that needs a term's quantum numbers reads them from
    # the term-name parser, which imports nothing of the generator; the ion
    # headers and registration units are written by tables.ions alone.
    readers = [n for n in MODULES if n.startswith(("tables.samplers.", "tables.checks"))]
    assert "tables.samplers.oscillator" in readers and "tables.checks.ion_rules" in readers
    assert {n: "tables.ions" for n in readers if "tables.ions" in reached(GRAPH, n)} == {}
    assert GRAPH["tables.term_names"] == set()
    assert "tables.term_names" in GRAPH["tables.samplers.collision"] & GRAPH["tables.samplers.oscillator"]
    assert reached({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": set()}, "a") == {"a", "b", "c"}
