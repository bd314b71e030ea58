#include "core/infoManager.h"

#include "platform/field_registry.h"

bool infoManager::info_on = true;
int infoManager::bugunku_info = 0;
int infoManager::eskiinfo = 0;
int infoManager::infoNum = 0;
bool infoManager::busy = false;

void infoManager::information(int n) {
    if (!info_on) return;
    ++bugunku_info;
    infoNum = n;
}

void infoManager::ResetStatics() {
    info_on = true;
    bugunku_info = 0;
    eskiinfo = 0;
    infoNum = 0;
    busy = false;
}

void infoManager::Start() {}
void infoManager::Update(float) { Checker(); }
void infoManager::Checker() {}
void infoManager::Createinfo() {}

IE_FIELD(infoManager, info_on);
IE_FIELD(infoManager, bugunku_info);
IE_FIELD(infoManager, eskiinfo);
IE_FIELD(infoManager, infoNum);
IE_FIELD(infoManager, busy);
