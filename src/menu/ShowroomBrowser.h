#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/PrefKeys.h"
#include "menu/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/unlock/UnlockableCharacter.h"
#include "platform/wallet/CoinWallet.h"

// Browsing one kind of showroom model (sleighs or reindeer): one model on its pedestal at a
// time, its stat bars and price, unlocking it with gifts and choosing it once owned.
// `Self` holds the fields (in its own order) and the few steps where the two showrooms differ:
//   static constexpr PrefKeys::IntKey kIndexKey;   the stored choice
//   Ref<Object>& pedestal();  Ref<Object>& leftArrow();
//   std::array<std::pair<Ref<Image>*, std::vector<float>*>, N> bars();
//   void SelectOnShow();          an owned model on show becomes the chosen one
//   void OnStoredIndexShown();    the model on show is the stored choice
//   void AfterFirstFrame();
template <class Self>
class ShowroomBrowser : public Component {
public:
    void Start() override {
        Self& s = self();
        Self::Instance = &s;
        ShowBalanceIn(s.totalCoins);
        s.FirstCharacter = Prefs::Get(Self::kIndexKey);
        if (s.Character.empty()) {
            Log::line(typeName() + ": no models to show");
            s.FirstCharacter = 0;
            CheckingArrrowUiActive();
            return;
        }
        if (s.FirstCharacter < 0 || s.FirstCharacter >= int(s.Character.size())) {
            Log::line(typeName() + ": no model at stored index " + std::to_string(s.FirstCharacter) +
                      ", showing the first one");
            s.FirstCharacter = 0;
        }
        ShowModelAt(s.FirstCharacter);
        CheckCharacterStatistics();
        CheckingArrrowUiActive();
        s.AfterFirstFrame();
    }

    void FixedUpdate() override {
        if (self().States) lerptest();
    }

    void RightArrow() {
        Self& s = self();
        if (s.FirstCharacter < int(s.Character.size()) - 1) {
            RemoveModelOnShow();
            ShowModelAt(s.FirstCharacter + 1);
            CheckCharacterStatistics();
        }
        CheckingArrrowUiActive();
    }

    void LeftArrow() {
        Self& s = self();
        if (s.FirstCharacter > 0) {
            RemoveModelOnShow();
            ShowModelAt(s.FirstCharacter - 1);
            CheckCharacterStatistics();
        }
        CheckingArrrowUiActive();
    }

    void UnlockButton() {
        UnlockableCharacter* record = Record();
        if (!record || !record->Unlock()) return;
        SetActive(self().unlockBtn, false);
        self().SelectOnShow();
        CheckCharacterStatistics();
    }

    void SelectButton() {
        UnlockableCharacter* record = Record();
        if (!record) return;
        Prefs::Set(Self::kIndexKey, record->characterSequenceNumber);
        SetActive(self().selectBtn, false);
        ChosenPairChanged();
    }

    // Refresh: price, the unlock, locked and select controls, and the balance texts.
    void CheckCharacterStatistics() {
        Self& s = self();
        UnlockableCharacter* record = Record();
        if (!record) return;
        if (record->isFree) {
            SetActive(s.priceText, false);
            SetActive(s.priceImg, false);
        } else {
            if (s.priceText) s.priceText->text = std::to_string(record->price);
            SetActive(s.priceText, true);
            SetActive(s.priceImg, true);
        }
        if (record->isUnlocked()) {
            SetActive(s.priceText, false);
            SetActive(s.priceImg, false);
            SetActive(s.unlockBtn, false);
            SetActive(s.lockedBtn, false);
            s.SelectOnShow();
        } else {
            SetActive(s.selectBtn, false);
            bool affordable = CoinWallet::Balance() >= record->price;
            SetActive(s.unlockBtn, affordable);
            SetActive(s.lockedBtn, !affordable);
        }
        if (Prefs::Get(Self::kIndexKey) == record->characterSequenceNumber) {
            SetActive(s.selectBtn, false);
            s.OnStoredIndexShown();
        }
        ShowBalanceIn(s.totalCoins);
        if (LevelManager::instance) LevelManager::instance->ShowBalance();
    }

    void CheckingArrrowUiActive() {
        Self& s = self();
        int last = int(s.Character.size()) - 1;
        if (s.RightArrowUI) s.RightArrowUI->SetActive(s.FirstCharacter < last);
        if (s.leftArrow()) s.leftArrow()->SetActive(s.FirstCharacter > 0);
    }

    // One physics step of the bars easing toward the model on show.
    void lerptest() {
        Self& s = self();
        float t = std::clamp(2.0f * Time::fixedDeltaTime(), 0.0f, 1.0f);
        for (auto [bar, targets] : s.bars()) {
            if (!*bar || s.FirstCharacter < 0 || s.FirstCharacter >= int(targets->size())) continue;
            float target = (*targets)[size_t(s.FirstCharacter)];
            float& fill = (*bar)->fillAmount;
            if (fill != target) fill = fill + (target - fill) * t;
        }
    }

    // The record of the model on show, read from the model created from its template.
    UnlockableCharacter* Record() const {
        Object* model = shownModel_.get();
        return model ? model->GetComponent<UnlockableCharacter>() : nullptr;
    }
    Object* ModelOnShow() const { return shownModel_.get(); }

protected:
    static void ChosenPairChanged() {
        if (LevelManager::instance) LevelManager::instance->ActivatedDeerNSleigh();
    }
    template <class C>
    static void SetActive(const Ref<C>& ui, bool active) {
        if (ui) ui->gameObject().SetActive(active);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }

    static void ShowBalanceIn(const Ref<Text>& text) {
        if (text) text->text = std::to_string(CoinWallet::Balance());
    }

    void RemoveModelOnShow() {
        Object* pedestal = self().pedestal().get();
        if (pedestal && !pedestal->children().empty()) Destroy(*pedestal->children().front());
    }

    void ShowModelAt(int position) {
        Self& s = self();
        s.FirstCharacter = position;
        s.currentCharacter = s.Character[size_t(position)];
        shownModel_ = nullptr;
        if (!s.pedestal()) return;
        shownModel_ = gameObject().engine().Instantiate(s.currentCharacter, s.pedestal().get());
        if (shownModel_ && !Record())
            Log::line(typeName() + ": \"" + s.currentCharacter + "\" carries no UnlockableCharacter");
    }

    Ref<Object> shownModel_;
};
