// Toast notifications. Anyone raises one by number; the controller in the scene shows the
// latest raised one at most every 2 s, with its sound.
#pragma once

#include <string>

#include "platform/behaviour.h"

class infoManager : public ie::Behaviour {
public:
    static bool info_on;     ///< toasts enabled ("infover" reads 0)
    static int bugunku_info; ///< notifications raised so far
    static int eskiinfo;     ///< bugunku_info when the last toast was made
    static int infoNum;      ///< number of the latest notification raised
    static bool busy;        ///< a toast appeared less than 2 s ago

    // Raises notification n; only the latest one raised before a toast can show is shown.
    static void information(int n);

    static void ResetStatics();

    void Start() override;
    void Update(float dt) override;

    void Checker();    ///< shows a toast when one is pending and none is busy
    void Createinfo(); ///< builds the toast of infoNum

    std::string infoText; ///< text of the toast being built
};
