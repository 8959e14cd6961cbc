// A preview host like a settings dialog's, on this test's own X connection:
// a top-level window with a child that the program is started on.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

class PreviewHost {
public:
    static constexpr int kChildWidth = 150;
    static constexpr int kChildHeight = 110;
    // The child's background, which shows until the program draws.
    static constexpr unsigned long kBackground = 0xff00ff;

    // The top-level window's position on the screen.
    explicit PreviewHost(int x = 20, int y = 20);
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;
    ~PreviewHost();

    Display* display() const { return display_; }
    Window child() const { return child_; }
    std::string childDecimal() const;
    std::string childHexadecimal() const;
    // The texts with "%d" replaced by the child's decimal id and "%x" by its
    // hexadecimal one.
    std::vector<std::string> withChildIds(const std::vector<std::string>& texts) const;

    void resizeChild(int width, int height);
    void destroyChild();
    bool childExists();
    // Sends a key press to the child, as the X server sends it to every
    // client that selected key presses there.
    void pressKeyOnChild();

    // Share of the child's pixels that show its background colour.
    double backgroundShare();
    // The cursor shown with the pointer in the middle of the child.
    std::vector<unsigned long> cursorOverChild();
    std::vector<unsigned char> property(const char* name);
    void setProperty(const char* name, const char* type, const std::vector<unsigned long>& items);

private:
    Display* display_ = nullptr;
    Window frame_ = None;
    Window child_ = None;
};

// The id of a window that existed and is gone.
Window goneWindow(Display* display);
