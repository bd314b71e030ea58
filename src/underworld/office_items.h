// The office items bought on the black market and in the shop, drawn in the office: a set of
// variants per item, of which the item's level (itemSahneAyarlamasi) picks what shows.
//
// Node names: "OfficeItemsBack" (behind the worker: the van, drones, dish, wall pieces) and
// "OfficeItemsFront" (with the desk: the case, the fridge, the hack box...), and in them
// one group per item ("PcKasa", "Minivan", "Ekran", "Masa", "HackBox", "Drone", "Tatil",
// "Dolap", "Kulaklik", "Uydu", "Hosting", "Fiber", "UzayTema") whose children are its variants.
#pragma once

#include <array>
#include <vector>

#include "platform/behaviour.h"
#include "platform/node.h"

// How an item's level picks its variants.
enum class ItemRule {
    AloneElseFirst, ///< 1..n: variant k alone; otherwise variant 1 shows, the rest untouched
    AloneElseHide,  ///< 1..n: variant k alone; otherwise all hidden (the hack box at 0)
    AloneElseKeep,  ///< 1..n: variant k alone; otherwise untouched
    Pairs,          ///< drones: 1 shows 1; k from 2 shows k-1 and k
    Single,         ///< 1: shown; otherwise untouched
};

// Shows the bought items in the office (Goster), run as the office starts.
class OfficeItemsDisplay : public ie::Behaviour {
public:
    struct Item {
        int* level;
        ItemRule rule;
        std::vector<ie::Node*> variants;
    };
    std::vector<Item> items;
    ie::Node* deskWood = nullptr; ///< the office's own desk and computer, hidden when replaced
    ie::Node* computer = nullptr;

    void Start() override { Goster(); }
    void Goster();
    static void Apply(int level, ItemRule rule, const std::vector<ie::Node*>& variants);
};

// Builds the items into office (the "Office" node), drawn in their layers; all hidden until
// the display picks. The levels come from the boot, which reads them once per run. (underworld.h's BuildOfficeItems.)
OfficeItemsDisplay* BuildOfficeItemsDisplay(ie::Node& office);
