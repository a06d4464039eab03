#pragma once

class ComponentRegistry;

// The route's markers, Santa on foot, the in-game menus and the tutorial.
void registerRouteComponents(ComponentRegistry& registry);
