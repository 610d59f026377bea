// Every action of the engine, for code that builds actions (the game, tests): the base classes and
// the manager from the frame clock (engine/scheduler/), and the actions that change nodes.
#pragma once

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scheduler/action.h"
#include "engine/scheduler/action_manager.h"
