// Pay that runs in every scene: a container kept under the persistent layer holds one payer
// per bought card (a hired freelancer, a built investment), payer k at position k after a
// header, made by the container's spawner as cards are bought. Each kind states where its
// earning is stored and which multiplier and coupon percent raise it in a PayRules table.
#pragma once

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace kit {

struct PayRules {
    bool (*storedEarning)(int n, double* K); ///< false (and 0) when card n has none stored
    const int* multiplier;                   ///< the bonus multiplier, read at each payment
    const int* couponPercent;                ///< the coupon upgrade's percent, read likewise
};

// One card's pay. Its position among the container's children is its card.
class Payer : public ie::Behaviour {
public:
    int OfisNum = 0;        ///< its card
    float waitforsec = 0;   ///< pause before it is ready again
    bool maxready = false;  ///< ready for the next payment
    double TotalKazanc = 0; ///< the payment in progress before the coupon percent
    int payouts = 0;        ///< payments since it started (the card's "+$" follows it)
    double lastPaid = 0;    ///< what the last payment paid

protected:
    explicit Payer(const PayRules& rules) : rules_(rules) {}
    // A moment after it is due: K times the multiplier plus the coupon percent of that, then
    // MaxTimerGet for the next one. A card without a stored earning is paid nothing.
    ie::Routine Odul();
    virtual ie::Routine MaxTimerGet() = 0;

private:
    const PayRules& rules_;
};

// Makes the missing payers, up to `*wanted` and at most `most`, every 0.1 s after 0.2 s of
// warm-up: all missing ones at once, so every card pays from the first second and the
// offline offer at start counts every one of them.
class PayerSpawner : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;
    void HesaplaveKoy(); ///< one more payer under the container
    bool ready = false;

protected:
    PayerSpawner(const char* prefab, const int* wanted, int most) : prefab_(prefab), wanted_(wanted), most_(most) {}

private:
    ie::Routine ContentFinder();
    const char* prefab_;
    const int* wanted_;
    int most_;
    float accumulated_ = 0;
};

// The kept container `name` with its spawner, made once.
template <class Spawner> ie::Node* KeepPayerContainer(const char* name) {
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* kept = engine.persistentRoot().FindChild(name)) return kept;
    ie::Node* box = engine.persistentRoot().CreateChild(name);
    box->CreateChild("Header"); // position 0 is not a payer: payer k stands at position k
    box->AddBehaviour<Spawner>();
    return box;
}

// The payer of card k in the kept container `name`, or null while it is not made yet.
template <class P> P* KeptPayer(const char* name, int k) {
    ie::Node* box = ie::Engine::Current().persistentRoot().FindChild(name);
    ie::Node* n = box ? box->child(static_cast<size_t>(k)) : nullptr;
    return n ? n->GetBehaviour<P>() : nullptr;
}

} // namespace kit
