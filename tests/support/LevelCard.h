#pragma once

namespace engine {
class HeadlessRunner;
class World;
} // namespace engine

namespace tenfold::harness {

// A level starts under its goal card, whose scrim takes every press while it is up: a player waits for it
// to fade in and presses CONTINUE. Does that when the card is up; true when no card is left up.
bool ContinuePastLevelCard(engine::World& world, engine::HeadlessRunner& runner);

} // namespace tenfold::harness
