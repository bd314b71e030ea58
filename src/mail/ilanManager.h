// The job board: a scrolling list of adverts (Tekil_ilan) under the node "ilanManager", the
// count label "BasvuruText" and the limit of three open applications.
#pragma once

#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

#define IE_ILANMANAGER_FIELDS(X)                                                 \
    X(bool, ilkilanlar, false) /* the first ten adverts were made in this run */ \
    X(int, yapilanbasvuru, 0)  /* applications made in this run (not stored) */

class ilanManager : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_ILANMANAGER_FIELDS)

    std::string _ilanObject = "ilan/ilan";   ///< the advert template
    ie::Node* _rect = nullptr;               ///< the list area that scrolls the adverts
    ie::Label* yapilanbasvurutext = nullptr; ///< "BasvuruText"

    static constexpr int kFirstAdverts = 10;
    static constexpr float kRowHeight = 132; ///< one advert card and the gap below it
    static constexpr int kOpenLimit = 2;     ///< applying is possible while the count is at most this

    void Start() override;
    void Update(float dt) override;

    void CreateAdvert(); ///< one new advert at the end of the list
    void Relayout();     ///< stacks the adverts and sets the list's height (adverts x row height)
    int AdvertCount() const; ///< adverts not on their way out

    // The count label's text in the language chosen now: "iş başvurusu : 3/" + count in Turkish.
    static std::string CountText(int open);

private:
    int shownCount_ = -1; ///< the count on the label; -1 writes it again
};
