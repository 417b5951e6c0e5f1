// Integrates a sampled function and interpolates a table with the installed
// headers; prints the integral and fails unless both values are right.
#include <iostream>

#include <quorel/math/interp1d_log10xy.hpp>
#include <quorel/math/trapezoid.hpp>

int main() {
    Eigen::VectorXd y(2), x(2);
    y << 1.0, 3.0;
    x << 0.0, 2.0;
    const double F = quorel::math::trapezoid::F(y, x);

    Eigen::VectorXd x_Y(2), y_Y(2);
    x_Y << 1.0, 100.0;
    y_Y << 1.0, 100.0;
    const double f = quorel::math::interp1d_log10xy::f(x_Y, y_Y, 10.0);

    std::cout << F << "\n";
    return (F == 4.0 && f > 9.999999 && f < 10.000001) ? 0 : 1;
}
