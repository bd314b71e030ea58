// Must compile: the same use with a key that the table lists.
#include "base/stored_keys.h"

int main() { return keys::CRYSTAL.Get(); }
