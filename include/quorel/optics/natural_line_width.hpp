// Natural (Lorentz) width of a spectral line.
#pragma once

namespace quorel::optics::natural_line_width {

// A_ji / (2 pi) in s-1.
inline double Delta_nu_L(const double& A_ji) {
    return A_ji / 6.283185307179586;
}

}  // namespace quorel::optics::natural_line_width
