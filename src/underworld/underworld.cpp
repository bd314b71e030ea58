/*
 * Passes the program-wide reset, the content load and the scene registration on to the jail and
 * black market code; LoadContent returns the loader's result unchanged.
 */
#include "underworld/underworld.h"

#include "platform/engine.h"
#include "underworld/BlackMarketAccess.h"
#include "underworld/JailClicker.h"
#include "underworld/blackmarket_content.h"

namespace underworld {

void ResetStatics() {
    JailClicker::ResetStatics();
    BlackMarketAccess::ResetStatics();
}

bool LoadContent(std::string* error) { return LoadBlackMarketContent(error); }

void Register(ie::Engine& engine) { engine.RegisterScene("BlackMarket", BuildBlackMarketScene); }

} // namespace underworld
