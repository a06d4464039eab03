/*
 * Looks the settings up in the current engine at each call.
 */
#include "platform/render/RenderSettings.h"

#include "platform/object/Engine.h"

RenderSettings& RenderSettings::get() { return Engine::current().state<RenderSettings>(); }
