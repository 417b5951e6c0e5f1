// New float64 arrays whose data NumPy owns, each made by one call of NumPy's
// C API (pybind11's array types build their shape and strides in vectors on
// the heap for every array: a cost that shows where a result is thousands of
// small arrays, the tables of an ion or the rates of many points).
#pragma once

#include <pybind11/numpy.h>

namespace quorel::bindings {

namespace py = pybind11;

// A new array of `ndim` dimensions `dims`, in Fortran order where `fortran`,
// its data uninitialised; null with the Python error set when it cannot be
// made (MemoryError).
inline PyObject* new_float64_array(const int ndim, const Py_intptr_t* dims, const bool fortran) {
    using api = py::detail::npy_api;
    const api& numpy = api::get();
    PyObject* descr = numpy.PyArray_DescrFromType_(api::NPY_DOUBLE_);
    if (descr == nullptr) return nullptr;
    // steals the reference to descr
    return numpy.PyArray_NewFromDescr_(numpy.PyArray_Type_, descr, ndim, dims, nullptr, nullptr,
                                       fortran ? api::NPY_ARRAY_F_CONTIGUOUS_ : 0, nullptr);
}

inline double* float64_data(PyObject* array) {
    return reinterpret_cast<double*>(py::detail::array_proxy(array)->data);
}

inline void set_read_only(PyObject* array) {
    py::detail::array_proxy(array)->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
}

}  // namespace quorel::bindings
