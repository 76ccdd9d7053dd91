#pragma once

#include "engine/motion/Routine.h"

namespace engine {

class Component;

/// A wait of 0.25 s must end on frame 15, whichever way its float was rounded.
inline constexpr double kTimeTolerance = 1e-5;

/// The engine's side of routines and tweens.
enum class RoutinePhase { FixedStep, Frame, AfterTweens, EndOfFrame };

RoutineHandle startRoutine(Component& owner, Routine routine);
void stopRoutinesOf(const Component& owner);
/// Resumes the routines whose wait ends in this phase, in the order they were started.
void resumeRoutines(RoutinePhase phase);
void stepTweens();
/// Unscaled seconds until the earliest routine wait ends: 0 for one that waits for the next frame, the end of a frame
/// or a fixed step, and infinity when every routine waits for something else, or none is running.
double secondsUntilRoutineDue();
/// Whether a tween is playing, so that the next frame moves it.
bool tweensPlaying();

} // namespace engine
