/*
 * Passes the option's dikkatadi to the wizard as its focus.
 */
#include "studio/appCreateDikkatToggle.h"

#include "studio/CreateApplication.h"

void appCreateDikkatToggle::Apply(CreateApplication& wizard) { wizard.ChooseFocus(dikkatadi); }
