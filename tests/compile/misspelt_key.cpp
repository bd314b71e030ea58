// Must not compile: a key that the table does not list.
#include "base/stored_keys.h"

int main() { return keys::CRYSTL.Get(); }
