#pragma once

#include <ctime>
#include <string>

// "2027-03-01 10:00:00" in local time, or a span from now such as "+90s", "+5m", "+2h" or "+3d". Throws StepFailure.
std::time_t readMoment(const std::string& text);
