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
// While a panel covers that place, toasts move down over the dimmed bottom bar, below
// every panel's buttons: this far under their usual place.
inline constexpr float kToastDropOverPanel = 740.0f;

// Where toasts go now, as their offset under the controller: 0 over the office, the drop
// while something other than the office (a panel, a dialog) lies under their usual place.
float ToastOffset(ie::Engine& engine);

void RegisterInfoPrefab(ie::Engine& engine);

// Fills a spawned toast: its text, the colour of its kind and its icon.
void DressToast(ie::Node& toast, const std::string& text, infoManager::Sound kind, const std::string& icon);

// The notification controller, kept across scenes; made on the first office visit.
void BuildNotifications(ie::Node& scene);
