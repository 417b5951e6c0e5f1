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

inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return radiative_recombination::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK);
}

inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return radiative_recombination::R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::transition::three_body_recombination
