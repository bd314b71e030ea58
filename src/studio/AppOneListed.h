// One game of the portfolio "Games": name, icon, platform and category, the downloads
// bracket and rating, online users, reviews, income, expense, and the ad button (a tap
// buys one ad, holding it keeps buying). A tap on the icon opens the release panel.
#pragma once

#include "kit/hold_repeat.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class AppOneListed : public ie::Behaviour {
public:
    int appid = 0;
    double indirenler = 0, online = 0, reviewler = 0, gelirler = 0, giderler = 0;
    float rating = 0;
    int ReklamSayisi = 0;
    double ReklamFiyati = 0;  ///< price of the next ad
    bool satinalindi = false; ///< an ad was bought from this entry during this visit
    kit::HoldRepeat hold;     ///< the ad button held down
    int refreshes = 0;        ///< figure loads finished (scripts and tests)

    ie::Label* nameLabel = nullptr;
    ie::Label* kindLabel = nullptr;
    ie::Image* icon = nullptr;
    ie::Label* downloadsLabel = nullptr;
    ie::Label* onlineLabel = nullptr;
    ie::Label* reviewsLabel = nullptr;
    ie::Label* incomeLabel = nullptr;
    ie::Label* expenseLabel = nullptr;
    ie::Label* ratingLabel = nullptr;
    ie::Slider* starBar = nullptr;
    ie::Button* _optimizationbutton = nullptr; ///< the ad button
    ie::Label* reklamfiyat = nullptr;          ///< its price
    ie::Label* upgkac = nullptr;               ///< the number of ads
    ie::Label* spent = nullptr;                ///< "-$X" rising from the expense figure after a purchase
    float spentBaseY = 0;                      ///< where that marker starts its rise

    void Start() override;
    void Update(float dt) override;

    void Refresh();  ///< the record, the rating, then the figures a moment later
    bool BuyAd();    ///< false (notification 7, nothing bought) unless the money is above the price
    void OpenRelease(); ///< the release panel for this game
    static int LabelChanges(); ///< label texts the entries changed so far (tests, benchmarks)

private:
    ie::Routine FigureLoad();
    ie::Routine ShowSpent(double price);
    void LoadFigures();
    void FillFigures();
    void ShowPrice();
    bool refreshDue_ = false; ///< a new day began and its figures are not shown yet
};
