/*
 * Gives the wizard the icon path for this option's sibling position.
 */
#include "studio/AppCreateiconToggle.h"

#include "studio/CreateApplication.h"
#include "studio/studio_content.h"

void AppCreateiconToggle::Apply(CreateApplication& wizard) { wizard.ChooseIcon(studio::IconPath(node()->siblingIndex())); }
