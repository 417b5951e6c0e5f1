// The argument check of every public function: one message style,
// "<function>: <argument> must <requirement>", for example
// "n_K: E_K must have at least as many entries as g_K". The function is the
// one the caller called, the argument names what the caller passed (with the
// index of the entry for an entry of a list, "E_ZK[2]").
//
// Shapes are checked before anything is read; the message is built only when
// a check fails. check_terms is the check every area makes of a list of
// ions' weights and energies.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

namespace quorel::detail {

// Throws std::invalid_argument("<function>: <argument> must <requirement>").
[[noreturn]] inline void fail(const char* function, const std::string& argument, const std::string& requirement) {
    throw std::invalid_argument(std::string(function) + ": " + argument + " must " + requirement);
}

// fail(function, argument, requirement) unless ok.
inline void require(const bool ok, const char* function, const char* argument, const char* requirement) {
    if (!ok) fail(function, argument, requirement);
}

// The name of entry `index` of the list `list`: "E_ZK[2]".
inline std::string entry(const std::string& list, const std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// The term lists of a list of ions or stages, checked on behalf of
// `function`: an energy vector for every weight vector of g_ZK, each with an
// energy for every weight.
inline void check_terms(const char* function, const std::vector<Eigen::VectorXd>& g_ZK,
                        const std::vector<Eigen::VectorXd>& E_ZK) {
    require(E_ZK.size() >= g_ZK.size(), function, "E_ZK", "have at least as many entries as g_ZK");
    for (std::size_t z = 0; z < g_ZK.size(); ++z) {
        if (E_ZK[z].size() < g_ZK[z].size())
            fail(function, entry("E_ZK", z), "have at least as many entries as " + entry("g_ZK", z));
    }
}

}  // namespace quorel::detail
