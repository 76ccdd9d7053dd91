#pragma once

#include "Track.h"

/// The instruments that the effects and the music share.
namespace sound {

inline const Voice kMallet{0.003, {{1, 1, 1}, {4, 0.22, 4}, {9.2, 0.04, 9}}};
inline const Voice kBell{0.002, {{1, 1, 1}, {2, 0.35, 1.5}, {3.01, 0.14, 2.4}, {5.4, 0.05, 5}}};
inline const Voice kWood{0.001, {{1, 1, 1.4}, {2.57, 0.35, 2.5}, {4.2, 0.12, 4}}};
inline const Voice kThud{0.008, {{1, 1, 1}, {2, 0.5, 1.4}, {3, 0.2, 2}}};
inline const Voice kPad{1.6, {{1, 1, 0.2}, {1.003, 0.5, 0.2}, {2, 0.18, 0.3}}};

} // namespace sound
