#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which SDL renderer draws the window. Auto takes the accelerated one only where a GPU does the work: a
// GL driver that rasterises on the CPU (Mesa's llvmpipe, softpipe, swrast) costs more than SDL's software
// renderer writing straight into the X11 framebuffer, and its threads and code cost memory.
enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
std::string_view RendererChoiceName(RendererChoice choice);

// A GL renderer string (GL_RENDERER) or SDL renderer name that means drawing on the CPU.
bool IsSoftwareRasteriser(std::string_view name);

// Whether Auto should try the accelerated renderer at all, before any GL library is loaded: a video driver
// with GL (x11, wayland, ...), a GPU device node (/dev/dri/renderD*, /dev/dri/card*, /dev/nvidia*), and no
// LIBGL_ALWAYS_SOFTWARE. devicesFolder is for tests.
bool MayHaveGpu(std::string_view videoDriver, const std::string& devicesFolder = "/dev");

} // namespace engine
