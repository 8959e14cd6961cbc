// The full-screen windows that a full-screen run opens on the monitors
// besides the primary one, each at its monitor's position and current mode.
// A window shares the primary window's context (programs, textures and
// buffers: the resources are loaded once) and draws the aurora at its own
// size; where no shared context can be had, a window with a context of its
// own covers its monitor black.
#pragma once

#include <vector>

struct GLFWwindow;

class MonitorWindows {
public:
    // Opens them; the primary window's context is current before and after.
    void open(GLFWwindow* primary);
    // Draws the moment of the scene's last time update in every window that
    // is shown, without waiting for vertical sync, and makes the primary
    // window's context current again.
    void draw(GLFWwindow* primary);
    // Whether a monitor was added or removed, or one moved or changed its
    // mode, since the windows opened.
    bool layoutChanged() const;

private:
    struct Place {
        int x;
        int y;
        int width;
        int height;
        bool operator==(const Place&) const = default;
    };
    static std::vector<Place> currentLayout();

    struct Cover {
        GLFWwindow* window;
        bool drawsAurora;
        int width = 0;
        int height = 0;
    };
    std::vector<Cover> covers_;
    std::vector<Place> layout_;
};
