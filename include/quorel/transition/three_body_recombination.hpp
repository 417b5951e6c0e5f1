// Three-body recombination rates by detailed balance in LTE.
//
// The computation is the one of radiative_recombination: the given ionization
// rate of each term times the LTE ratio of that term's population to the
// first term of the next stage, a rate per unit electron density; the last
// stage gets an empty vector. Fed collisional ionization rates, it gives the
// three-body recombination rates that balance them.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "quorel/transition/radiative_recombination.hpp"

namespace quorel::transition::three_body_recombination {

/// Three-body recombination rates that balance the given collisional
/// ionization rates in LTE: radiative_recombination::R_ZK on them, with its
/// arguments, units and refusals (R_ZK in s-1, T in K, I_Z and E_ZK in eV,
/// g_ZK in 1).
/// Returns the rates per unit electron density in cm3 s-1, one vector per
/// stage; the last stage's is empty.
inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return radiative_recombination::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK);
}

/// R_ZK at every temperature of T_X (K): radiative_recombination::R_XZK,
/// with its arguments and refusals.
/// Returns the rates in cm3 s-1 indexed [point][stage].
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return radiative_recombination::R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::transition::three_body_recombination
