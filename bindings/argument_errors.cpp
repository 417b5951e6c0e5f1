// Short TypeErrors for calls with arguments of the wrong types.
//
// pybind11 reports such a call with every overload's full signature and the
// repr of every argument: for the rates of a thousand points that is a
// message of a hundred thousand characters or more, which takes seconds to
// build and is printed whole at each mistake. Two changes, made to every
// function of the module once it is registered:
//
// - A function of one overload has its implementation wrapped
//   (checked_impl): when its arguments do not convert, it raises pybind11's
//   TypeError itself, with pybind11's first line, the signature in short
//   type names and the type of each argument by parameter name, each cut to
//   a bounded length, before pybind11 would format the reprs.
// - The rest (calls with missing or unknown keywords, which fail before the
//   implementation is reached) go through dispatch_trimmed: it calls
//   pybind11's dispatcher and, when the call failed with pybind11's
//   "incompatible function arguments" TypeError and its text runs past
//   `budget`, keeps the first line and replaces what follows with the
//   signature in short type names and the types of the arguments passed.
//   The exception stays the same TypeError object (its cause and traceback
//   kept); only its text is shortened.
//
// Any other error, and every message within the budget, passes unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

#include <pybind11/numpy.h>

#include "registration.hpp"

namespace quorel::bindings {

namespace {

using FastCall = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

FastCall pybind11_dispatcher = nullptr;

constexpr std::size_t budget = 600;           // longest text kept as pybind11 wrote it
constexpr std::size_t signature_length = 320;  // longest signature line kept
constexpr std::size_t passed_length = 240;     // longest list of passed types kept
constexpr int overloads_kept = 3;

const char* const marker = "(): incompatible function arguments. The following argument types are supported:\n";

void replace_all(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// An annotated array type "typing.Annotated[numpy.typing.ArrayLike,
// numpy.float64, "[m, 1]"]" as "float64[m, 1]", and the module prefixes
// dropped.
std::string short_types(std::string s) {
    for (const char* head : {"typing.Annotated[numpy.typing.ArrayLike, numpy.float64, \"",
                             "typing.Annotated[numpy.typing.NDArray[numpy.float64], \""}) {
        const std::string h(head);
        for (std::size_t at = s.find(h); at != std::string::npos; at = s.find(h, at)) {
            const std::size_t close = s.find("\"]", at + h.size());
            if (close == std::string::npos) break;
            s.erase(close, 2);
            s.replace(at, h.size(), "float64");
        }
    }
    for (const char* prefix : {"collections.abc.", "numpy.typing.", "typing.", "numpy."}) replace_all(s, prefix, "");
    return s;
}

std::string cut(std::string s, std::size_t n) {
    if (s.size() > n) s = s.substr(0, n - 3) + "...";
    return s;
}

// The type of an argument: an array with its dtype and shape, a list or
// tuple with the type of its first item (three levels deep at most).
std::string type_of(PyObject* o, int depth = 0) {
    std::string name = Py_TYPE(o)->tp_name;
    if (PyTuple_Check(o) || PyList_Check(o)) {
        const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
        name += "[" + std::to_string(n);
        if (n > 0 && depth < 3) name += " x " + type_of(PySequence_Fast_ITEMS(o)[0], depth + 1);
        return name + "]";
    }
    if (py::isinstance<py::array>(o)) {
        const auto a = py::reinterpret_borrow<py::array>(o);
        name += "[" + std::string(py::str(a.dtype())) + ", (";
        for (py::ssize_t d = 0; d < a.ndim(); ++d) name += (d ? ", " : "") + std::to_string(a.shape(d));
        return name + (a.ndim() == 1 ? ",)]" : ")]");
    }
    return name;
}

void trim_argument_error(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) return;
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    try {
        py::object exc = py::reinterpret_borrow<py::object>(value);
        const py::tuple exc_args = exc.attr("args");
        if (exc_args.size() == 1 && py::isinstance<py::str>(exc_args[0])) {
            const std::string text = py::str(exc_args[0]);
            const std::size_t head = text.find(marker);
            const std::size_t first_line = head == std::string::npos ? head : head + std::string(marker).size();
            if (first_line != std::string::npos && text.size() - first_line > budget) {
                std::string out = text.substr(0, first_line);
                const std::string name = text.substr(0, head);
                // The overload lines "    1. (...) -> ...", up to the blank line.
                const std::size_t end = text.find("\n\n", first_line);
                std::size_t at = first_line;
                int kept = 0;
                while (at < end && at != std::string::npos) {
                    std::size_t eol = text.find('\n', at);
                    if (eol == std::string::npos || eol > end) eol = end;
                    std::string line = text.substr(at, eol - at);
                    if (++kept > overloads_kept) {
                        out += "    ...\n";
                        break;
                    }
                    const std::size_t open = line.find('(');
                    if (open != std::string::npos) line.insert(open, name);
                    out += cut(short_types(line), signature_length) + "\n";
                    at = eol + 1;
                }
                std::string passed;
                for (Py_ssize_t k = 0; k < nargs; ++k) passed += (k ? ", " : "") + type_of(args[k]);
                const Py_ssize_t nk = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
                for (Py_ssize_t k = 0; k < nk; ++k) {
                    passed += (nargs + k ? ", " : "") + std::string(py::str(PyTuple_GET_ITEM(kwnames, k))) + "=" +
                              type_of(args[nargs + k]);
                }
                out += "\nInvoked with types: " + cut(passed, passed_length);
                exc.attr("args") = py::make_tuple(out);
            }
        }
    } catch (const py::error_already_set&) {
        // The message stays as it was; the error of the attempt is dropped.
    }
    PyErr_Restore(type, value, traceback);
}

// The implementations replaced by checked_impl, by function record: an open
// addressed table, so that a call pays one or two probes to find its own.
using Impl = py::handle (*)(py::detail::function_call&);
struct Wrapped {
    const py::detail::function_record* record = nullptr;
    Impl impl = nullptr;
};
constexpr std::size_t slots = 4096;  // a power of two, at least twice the functions wrapped
Wrapped wrapped[slots];
std::size_t wrapped_count = 0;

std::size_t slot_of(const void* record) {
    return static_cast<std::size_t>(((reinterpret_cast<std::uintptr_t>(record) >> 4) * 0x9E3779B97F4A7C15ull) >> 52);
}

Impl original_impl(const py::detail::function_record* record) {
    for (std::size_t s = slot_of(record);; s = (s + 1) & (slots - 1))
        if (wrapped[s].record == record) return wrapped[s].impl;
}

[[noreturn]] void raise_incompatible(const py::detail::function_call& call) {
    const py::detail::function_record& rec = call.func;
    const std::string name(rec.name);
    std::string passed;
    for (std::size_t k = 0; k < call.args.size(); ++k) {
        if (k) passed += ", ";
        if (k < rec.args.size() && rec.args[k].name != nullptr) passed += std::string(rec.args[k].name) + "=";
        passed += call.args[k] ? type_of(call.args[k].ptr()) : "None";
    }
    const std::string msg = name + marker + "    1. " + cut(short_types(name + rec.signature), signature_length) +
                            "\n\nInvoked with types: " + cut(passed, passed_length);
    if (PyErr_Occurred() != nullptr)
        py::raise_from(PyExc_TypeError, msg.c_str());
    else
        PyErr_SetString(PyExc_TypeError, msg.c_str());
    throw py::error_already_set();
}

py::handle checked_impl(py::detail::function_call& call) {
    const py::handle result = original_impl(&call.func)(call);
    if (result.ptr() == PYBIND11_TRY_NEXT_OVERLOAD) raise_incompatible(call);
    return result;
}

void wrap_impl(py::detail::function_record* rec) {
    if (rec == nullptr || rec->next != nullptr || rec->is_operator || rec->is_constructor || rec->is_method ||
        rec->impl == &checked_impl || 2 * (wrapped_count + 1) > slots)
        return;
    std::size_t s = slot_of(rec);
    while (wrapped[s].record != nullptr) s = (s + 1) & (slots - 1);
    wrapped[s] = {rec, rec->impl};
    ++wrapped_count;
    rec->impl = &checked_impl;
}

PyObject* dispatch_trimmed(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* result = pybind11_dispatcher(self, args, nargs, kwnames);
    if (result == nullptr) trim_argument_error(args, PyVectorcall_NARGS(nargs), kwnames);
    return result;
}

void redirect(PyObject* module, std::unordered_set<PyObject*>& seen) {
    if (!seen.insert(module).second) return;
    PyObject* dict = PyModule_GetDict(module);
    PyObject *key = nullptr, *item = nullptr;
    Py_ssize_t pos = 0;
    while (PyDict_Next(dict, &pos, &key, &item)) {
        if (PyModule_Check(item)) {
            const char* name = PyModule_GetName(item);
            if (name != nullptr && std::strncmp(name, "quorel.", 7) == 0) redirect(item, seen);
            PyErr_Clear();
        } else if (PyCFunction_Check(item)) {
            PyMethodDef* def = reinterpret_cast<PyCFunctionObject*>(item)->m_ml;
            if (reinterpret_cast<FastCall>(reinterpret_cast<void (*)()>(def->ml_meth)) == pybind11_dispatcher) {
                def->ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dispatch_trimmed));
                wrap_impl(py::detail::function_record_ptr_from_PyObject(PyCFunction_GET_SELF(item)));
            }
        }
    }
}

}  // namespace

void shorten_argument_errors(py::module_& m) {
    // pybind11's dispatcher, the same for every function it defines.
    const py::cpp_function probe([] {});
    pybind11_dispatcher = reinterpret_cast<FastCall>(
        reinterpret_cast<void (*)()>(reinterpret_cast<PyCFunctionObject*>(probe.ptr())->m_ml->ml_meth));
    std::unordered_set<PyObject*> seen;
    redirect(m.ptr(), seen);
}

}  // namespace quorel::bindings
