// Sources shared by the registrations of the carbon ions.
#pragma once

#include <string>

#include "element_common.hpp"

namespace quorel::bindings::carbon {

// The TOPBASE photoionization cross-section tables (Opacity Project).
inline constexpr const char* TOPBASE = "http://cdsweb.u-strasbg.fr/topbase/topbase.html";

// "<label> data by <sources>, NIST\n(...), TOPBASE\n(...), Tolvey+2011\n(...).\n"
inline std::string module_doc(const std::string& label, const std::string& sources) {
    return label + " data by " + sources + ", NIST\n(" + ion::NIST_ASD + "), TOPBASE\n(" + TOPBASE +
           "), Tolvey+2011\n(" + ion::TOLVEY_2011 + ").\n";
}

}  // namespace quorel::bindings::carbon
