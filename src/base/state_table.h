// One table of rows per class with static state, so a field is written once:
//
//   #define IE_PLAYER_FIELDS(X)  (rows joined with line continuations)
//       X(int, charspeed, 0)    /* character speed; "CharSpeed" */
//       X(int, GameDevSkill, 0) /* "GameDevSkill" */
//
//   class Player {                          // in the header
//   public:
//       IE_STATE_FIELDS(IE_PLAYER_FIELDS)   // static inline int charspeed = 0; ... ResetStatics()
//   };
//   IE_STATE_DEFINE(Player, IE_PLAYER_FIELDS)           // in the .cpp
//
// Each row gives the type, the name and the program-start value. From it come the
// declaration with its initial value, the reset to that value and the registration under
// "Owner.name" for the script driver's `get` and for tests. Adding a field is one row.
#pragma once

#include <string>

#include "platform/field_registry.h"

#define IE_STATE_DECLARE_ROW_(type, name, initial) static inline type name = initial;
#define IE_STATE_RESET_ROW_(type, name, initial) name = type(initial);
#define IE_STATE_REGISTER_ROW_(type, name, initial) \
    ::ie::FieldRegistry::Instance().Add(std::string(owner) + "." #name, &name);

// Inside the class: the fields, and ResetStatics() that puts every one back to its start.
#define IE_STATE_FIELDS(TABLE)       \
    TABLE(IE_STATE_DECLARE_ROW_)     \
    static void ResetStatics();      \
    static void RegisterFields(const char* owner);

// In the class's .cpp: the reset (then any further statements given), and the registration
// under the class's name at program start. The reset is out of line on purpose: the reset
// list calls it, which keeps this object file (and so its registration) in the linked program.
#define IE_STATE_DEFINE(Class, TABLE, ...) IE_STATE_DEFINE_AS(Class, #Class, TABLE, __VA_ARGS__)

// The same for a base-layer state class whose fields the game names through a class that
// derives from it (GameManagerState's fields are "GameManager._Para").
#define IE_STATE_DEFINE_AS(Class, ownerName, TABLE, ...)                                     \
    void Class::ResetStatics() { TABLE(IE_STATE_RESET_ROW_) __VA_ARGS__ }                     \
    void Class::RegisterFields(const char* owner) { TABLE(IE_STATE_REGISTER_ROW_) }          \
    [[maybe_unused]] static const bool ie_state_registered_##Class = (Class::RegisterFields(ownerName), true)

// Registers one field that lives elsewhere under the name the game gives it:
//   IE_STATE_ALIAS("MenuSettings.languageVersion", &kit::languageVersion);
#define IE_STATE_ALIAS(name, pointer) IE_STATE_ALIAS_AT_(name, pointer, __LINE__)
#define IE_STATE_ALIAS_AT_(name, pointer, line) IE_STATE_ALIAS_AT2_(name, pointer, line)
#define IE_STATE_ALIAS_AT2_(name, pointer, line) \
    [[maybe_unused]] static const bool ie_state_alias_##line = (::ie::FieldRegistry::Instance().Add(name, pointer), true)
