// The courses panel "Egitimler" of the office: seven course cards (children 0 to 6, in the
// order of kCourses), the header with its close button ("EgitimlerClose") and the skills
// panel ("ActiveSkills"). Hidden until the bottom bar's training button shows it.
#pragma once

#include <string>

namespace ie {
class Node;
}
class EgitimSatilAl;

// Builds the panel under scene (in the office's panels slot). Returns its controller.
EgitimSatilAl* BuildTrainingPanel(ie::Node& scene);

// Texts of the courses panel that the shared table does not hold, in the language chosen now.
enum class TrainingText { YourSkills, Hint, Count };
const std::string& TrainingString(TrainingText id);
