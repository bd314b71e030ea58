// The look of the toasts: the prefab "info/info" (a card whose first child is the text
// label), its colours and icon per kind, and the controller node the office makes.
#pragma once

#include <string>

#include "core/infoManager.h"
#include "platform/node.h"

namespace ie {
class Engine;
}

inline constexpr const char* kInfoPrefab = "info/info";
inline constexpr float kToastScale = 0.79f;
inline constexpr float kToastWidth = 720.0f, kToastHeight = 130.0f; ///< before the 0.79 scale
// The controller's top on the canvas: toasts sit under the HUD, the day clock and the task
// bar, above the worker.
inline constexpr float kToastTop = 400.0f;

void RegisterInfoPrefab(ie::Engine& engine);

// Fills a spawned toast: its text, the colour of its kind and its icon.
void DressToast(ie::Node& toast, const std::string& text, infoManager::Sound kind, const std::string& icon);

// The notification controller, kept across scenes; made on the first office visit.
void BuildNotifications(ie::Node& scene);
