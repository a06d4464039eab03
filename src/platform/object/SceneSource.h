#pragma once
#include <string>

class Object;

// Where scenes and templates come from. The engine asks it for scenes by build number and for
// templates by resource path; the content library is the one the game uses.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool sceneExists(int number) = 0;
    virtual int sceneNumber(const std::string& name) = 0;  // -1 when no scene has that name
    virtual std::string buildScene(int number) = 0;        // creates its objects; returns its name
    virtual Object* instantiate(const std::string& resourcePath, Object* parent) = 0;
};
