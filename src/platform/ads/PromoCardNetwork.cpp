/*
 * Reads promotion cards from a settings document and plays them in turn on the ad screen.
 * initialise parses and checks the cards and stores the engine; next then hands a copy of one card
 * to a creative, whose open puts the card template on the screen's stage and fills in its parts.
 * Until initialise has run and kept at least one card, next gives nullptr.
 */
#include "platform/ads/PromoCardNetwork.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/ContentReader.h"
#include "platform/base/HtmlColor.h"
#include "platform/content/ContentLibrary.h"
#include "platform/image/Sprite.h"
#include "platform/object/Engine.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"


namespace {
class PromoCard : public AdCreative {
public:
    PromoCard(Engine& engine, PromoCardNetwork::Card card) : engine_(engine), card_(std::move(card)) {}

    double seconds() const override { return card_.seconds; }

    bool open(AdScreen& screen, std::string& error) override {
        Object* card = engine_.Instantiate(PromoCardNetwork::kCardTemplate, screen.stage());
        if (!card) {
            error = std::string("no card (") + PromoCardNetwork::kCardTemplate + ")";
            return false;
        }
        if (auto* picture = part<Image>(*card, "Picture")) {
            picture->sprite = Sprite::find(card_.picture);
            picture->color = card_.pictureColor;
        }
        if (auto* title = part<Text>(*card, "Title")) title->text = card_.title;
        if (auto* text = part<Text>(*card, "Text")) text->text = card_.text;
        if (Object* link = card->Find("Link Button")) {
            link->SetActive(!card_.url.empty());
            // The listener holds its own copy of the address, so a press does not depend on this
            // creative still being alive.
            if (auto* button = link->GetComponent<Button>())
                button->onClick.AddListener([url = card_.url] { Application::OpenURL(url); });
        }
        screen.setBackdrop(true);
        return true;
    }

private:
    // Gives nullptr when the child or its component is missing, so a template without that part
    // still opens and just leaves it unfilled.
    template <class T>
    static T* part(Object& card, const char* path) {
        Object* o = card.Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    Engine& engine_;
    // A copy, not a reference: initialise empties the network's list, which must not pull the data
    // from under a card already handed out.
    PromoCardNetwork::Card card_;
};
}  // namespace

PromoCardNetwork::PromoCardNetwork(std::string name, std::string settings)
    : name_(std::move(name)), settings_(std::move(settings)) {}

void PromoCardNetwork::initialise(Engine& engine) {
    engine_ = &engine;
    cards_.clear();
    readNetworkSettings(engine, settings_, "cards", capSeconds_, [&](const ContentReader& read, const ContentValue& c, const std::string& where) {
        Card card;
        // Title and seconds are required. Returning before the push_back drops only this card, and
        // the reader goes on with the next one.
        if (!read.text(c, "title", where + ".title", card.title, true) || !read.number(c, "seconds", where + ".seconds", card.seconds, true))
            return;
        read.text(c, "text", where + ".text", card.text, false);
        if (read.text(c, "picture", where + ".picture", card.picture, false) && !Sprite::find(card.picture)) {
            read.bad(where + ".picture", "no sprite \"" + card.picture + "\"");
            card.picture.clear();
        }
        std::string colour;
        if (read.text(c, "pictureColor", where + ".pictureColor", colour, false) && !ParseHtmlColor(colour, card.pictureColor))
            read.bad(where + ".pictureColor", "expected a colour \"#RRGGBB[AA]\", found \"" + colour + "\"");
        if (read.text(c, "url", where + ".url", card.url, false) && !Application::isOpenableURL(card.url)) {
            read.bad(where + ".url", "only http and https addresses are opened; the card is shown without it");
            card.url.clear();
        }
        cards_.push_back(std::move(card));
    });
}

std::unique_ptr<AdCreative> PromoCardNetwork::next(const std::string& placement) {
    if (cards_.empty() || !engine_) return nullptr;
    // The counter keeps growing and the modulo picks the card: with 3 cards the calls give 0, 1,
    // 2, 0.
    return std::make_unique<PromoCard>(*engine_, cards_[next_++ % cards_.size()]);
}
