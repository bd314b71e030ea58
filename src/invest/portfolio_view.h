// The portfolio screen of the eleven named investments.
#pragma once

namespace ie {
class Engine;
}

namespace portfolio {
constexpr const char* kPortfolioScene = "Portfolio";
void RegisterPortfolioScene(ie::Engine& engine);
} // namespace portfolio
