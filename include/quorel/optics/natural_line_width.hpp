// Natural (Lorentz) width of a spectral line.
#pragma once

#include "quorel/constants.hpp"

namespace quorel::optics::natural_line_width {

// A_ji / (2 pi) in s-1.
inline double Delta_nu_L(const double& A_ji) {
    return A_ji / constants::two_pi;
}

}  // namespace quorel::optics::natural_line_width
