/*
 * Serves ads that are camera flights through a piece of scenery, with timed captions. initialise
 * turns the settings file into a list of videos, and next hands them out in turn, each as a
 * HouseVideo. That creative instantiates its scenery, builds a Path from the children of "Camera
 * Path" and moves the camera along it as the elapsed time grows. Closing it removes the scenery
 * and, unless the scene is going too, puts the render settings back.
 */
#include "platform/ads/HouseVideoNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdScreen.h"
#include "platform/ads/ContentReader.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderSettings.h"


namespace {
// A path through points, walked by distance along it.
struct Path {
    std::vector<glm::vec3> points;
    std::vector<float> at;  // distance from the start to each point

    // Sums the legs: points (0,0,0), (3,0,0) and (3,4,0) get the distances 0, 3 and 7.
    explicit Path(std::vector<glm::vec3> p) : points(std::move(p)) {
        float d = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0) d += glm::length(points[i] - points[i - 1]);
            at.push_back(d);
        }
    }
    float length() const { return at.empty() ? 0 : at.back(); }
    // The point `s` along the path; past the end, on along the last leg.
    glm::vec3 point(float s) const {
        // Needs at least one point, which HouseVideo::open checks. A single point has no leg to
        // walk, so it is the answer for every distance.
        if (points.size() == 1) return points[0];
        size_t i = 1;
        while (i + 1 < points.size() && at[i] < s) ++i;
        // The minimum avoids a division by zero where two points coincide. On a path with
        // distances 0, 3 and 7, s = 5 falls in the second leg and gives (5 - 3) / 4, its middle; s
        // = 9 gives 1.5, half a leg past the end.
        float leg = std::max(at[i] - at[i - 1], 1e-4f);
        return points[i - 1] + (points[i] - points[i - 1]) * ((s - at[i - 1]) / leg);
    }
};

class HouseVideo : public AdCreative {
public:
    // Takes its own copy of the video, so initialising the network again, which clears the list,
    // does not affect an ad that is playing.
    HouseVideo(Engine& engine, HouseVideoNetwork::Video video) : engine_(engine), video_(std::move(video)) {}

    double seconds() const override { return video_.seconds; }

    bool open(AdScreen& screen, std::string& error) override {
        // Taken before the scenery is made, so that close can undo what making it changes.
        saved_ = engine_.state<RenderSettings>();
        Object* scenery = engine_.Instantiate(video_.scenery);
        if (!scenery) {
            error = "no scenery \"" + video_.scenery + "\" for the video";
            return false;
        }
        engine_.DontDestroyOnLoad(*scenery);
        // Stored before the checks below, so that close can still remove the scenery when one of
        // them fails.
        scenery_ = scenery;
        camera_ = scenery->Find("Camera");
        std::vector<glm::vec3> points;
        if (Object* path = scenery->Find("Camera Path"))
            for (auto& p : path->children()) points.push_back(p->transform.position());
        if (!camera_ || points.empty()) {
            error = "the scenery \"" + video_.scenery + "\" needs a \"Camera\" and a \"Camera Path\" with points";
            return false;
        }
        path_ = std::make_unique<Path>(std::move(points));
        screen.setBackdrop(false);
        // Places the camera and caption for the first drawn frame, since the service sends no
        // update in the frame that opens the ad. It needs path_, so it comes after it.
        update(screen, 0);
        return true;
    }

    void update(AdScreen& screen, double elapsed) override {
        // Eased in and out, so that the flight starts and ends gently.
        float t = float(std::clamp(elapsed / std::max(video_.seconds, 1e-3), 0.0, 1.0));
        // At a quarter of the time the camera has gone about 0.16 of the way, at half the time
        // exactly half.
        float s = path_->length() * t * t * (3 - 2 * t);
        glm::vec3 from = path_->point(s), to = path_->point(s + float(video_.lookAhead));
        // With a single point both positions are the same and give no direction to look in, so the
        // camera looks along +z.
        if (glm::length(to - from) < 1e-3f) to = from + glm::vec3(0, 0, 1);
        camera_->transform.setPosition(from);
        camera_->transform.LookAt(to);
        std::string caption;
        // The last match in list order wins, so captions have to be listed by rising time. Before
        // the first one the text is empty, which hides the caption.
        for (const auto& c : video_.captions)
            if (c.at <= elapsed) caption = c.text;
        screen.setCaption(caption);
    }

    void close(bool sceneGoing) override {
        if (scenery_) Destroy(*scenery_);
        // The sky and fog belong to the scene: a scene that is going takes its own with it.
        if (!sceneGoing) engine_.state<RenderSettings>() = saved_;
    }

private:
    Engine& engine_;
    HouseVideoNetwork::Video video_;
    RenderSettings saved_;
    Ref<Object> scenery_;
    Ref<Object> camera_;
    std::unique_ptr<Path> path_;
};
}  // namespace

HouseVideoNetwork::HouseVideoNetwork(std::string name, std::string settings)
    : name_(std::move(name)), settings_(std::move(settings)) {}

void HouseVideoNetwork::initialise(Engine& engine) {
    engine_ = &engine;
    videos_.clear();
    // Without usable scenery or length a video is dropped. A bad look-ahead keeps its default, and
    // a bad caption is left out alone.
    readNetworkSettings(engine, settings_, "videos", capSeconds_, [&](const ContentReader& read, const ContentValue& v, const std::string& where) {
        Video video;
        if (!read.text(v, "scenery", where + ".scenery", video.scenery, true)) return;
        if (!engine.content().exists(video.scenery)) return read.bad(where + ".scenery", "no template \"" + video.scenery + "\"");
        if (!read.number(v, "seconds", where + ".seconds", video.seconds, true)) return;
        // Asked for only when present, because number reports a missing key and this one is
        // optional.
        if (v.has("lookAhead")) read.number(v, "lookAhead", where + ".lookAhead", video.lookAhead, true);
        ContentValue captions = v["captions"];
        if (captions && !captions.isList()) read.bad(where + ".captions", "expected a list");
        for (size_t c = 0; captions.isList() && c < captions.size(); ++c) {
            ContentValue cj = captions[c];
            std::string at = where + ".captions[" + std::to_string(c) + "]";
            Caption caption;
            if (!cj.isRecord())
                read.bad(at, "expected an object");
            else if (read.number(cj, "at", at + ".at", caption.at, false) && read.text(cj, "text", at + ".text", caption.text, true))
                video.captions.push_back(caption);
        }
        videos_.push_back(std::move(video));
    });
}

std::unique_ptr<AdCreative> HouseVideoNetwork::next(const std::string& placement) {
    if (videos_.empty() || !engine_) return nullptr;
    // Goes round the list whatever the placement: with three videos the order is 0, 1, 2, 0.
    const Video& video = videos_[next_++ % videos_.size()];
    return std::make_unique<HouseVideo>(*engine_, video);
}
