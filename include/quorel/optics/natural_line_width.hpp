// Natural (Lorentz) width of a spectral line.
#pragma once

#include "quorel/constants.hpp"

namespace quorel::optics::natural_line_width {

/// Natural (Lorentz) width of a line, A_ji / (2 pi).
/// A_ji: spontaneous emission rate in s-1.
/// Returns the width in s-1. Refuses nothing.
inline double Delta_nu_L(const double& A_ji) {
    return A_ji / constants::two_pi;
}

}  // namespace quorel::optics::natural_line_width
