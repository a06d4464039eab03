#pragma once

class ComponentRegistry;

// The main menu, showroom, item shop, consent and start-screen components.
void registerMenuComponents(ComponentRegistry& registry);
