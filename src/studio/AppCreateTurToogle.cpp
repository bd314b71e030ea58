#include "studio/AppCreateTurToogle.h"

#include "studio/CreateApplication.h"

void AppCreateTurToogle::Apply(CreateApplication& wizard) {
    if (platform) wizard.ChoosePlatform(PlatformOrCategory, Maliyeti);
    if (category) wizard.ChooseCategory(PlatformOrCategory, Maliyeti);
}
