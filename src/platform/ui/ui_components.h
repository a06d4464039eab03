#pragma once

class ComponentRegistry;

// Canvas, RectTransform, CanvasGroup, Modal, Image, Text, Slider and Button.
void registerUiComponents(ComponentRegistry& registry);
