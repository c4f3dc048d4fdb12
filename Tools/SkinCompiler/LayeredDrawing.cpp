/*
 * Turns the labelled layers of an SVG drawing into the layers and groups of a PSDWriter document.
 * The layers are listed from the libxml2 tree, which is edited on the way so that each can be
 * rendered; the tree is then written back to text for librsvg, which draws the layers one by one.
 * LayerRenderer crops each picture to what it touched and adds it. The edits must come before the
 * handover, since librsvg sees only that text.
 */
#include "LayeredDrawing.h"

#include "Base/Encoding.h"

#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <cmath>
#include <memory>

namespace ovra {
namespace {

template <typename Type, auto Free>
using Owned = std::unique_ptr<Type, decltype([](Type* object) { Free(object); })>;

using XmlDocument = Owned<xmlDoc, xmlFreeDoc>;
using XmlText = Owned<xmlChar, free>;
using Drawing = Owned<RsvgHandle, g_object_unref>;

constexpr char kInkscapeNamespace[] = "http://www.inkscape.org/namespaces/inkscape";
constexpr std::string_view kHiddenStyle = "display:none";

struct Layer
{
    std::string name;
    std::string id;
    bool visible = true;
    std::vector<Layer> members;
};

const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

std::string Attribute(xmlNode* element, const char* name, const char* nameSpace = nullptr)
{
    // Absent and empty attributes both come back as an empty string. Without a namespace given,
    // only attributes that have none are found.
    const XmlText value{xmlGetNsProp(element, Xml(name), Xml(nameSpace))};
    return value ? reinterpret_cast<const char*>(value.get()) : "";
}

// Lists the layers below `parent`, and edits them so that each can be rendered: it gets an id, and is not hidden.
void CollectLayers(xmlNode* parent, int& idCount, std::vector<Layer>& layers)
{
    for (xmlNode* element = xmlFirstElementChild(parent); element; element = xmlNextElementSibling(element))
    {
        Layer layer{.name = Attribute(element, "label", kInkscapeNamespace), .id = Attribute(element, "id")};
        // An element without a label is no layer, but labelled ones inside it join the list of the
        // nearest labelled element around it.
        if (layer.name.empty())
        {
            CollectLayers(element, idCount, layers);
            continue;
        }

        if (layer.id.empty())
        {
            // The count is shared by the whole recursion, so no two made-up ids are alike.
            layer.id = "compiled-layer-" + std::to_string(++idCount);
            xmlSetProp(element, Xml("id"), Xml(layer.id.c_str()));
        }
        std::string style = Attribute(element, "style");
        if (const std::size_t at = style.find(kHiddenStyle); at != std::string::npos)
        {
            layer.visible = false;
            xmlSetProp(element, Xml("style"), Xml(style.replace(at, kHiddenStyle.size(), "display:inline").c_str()));
        }
        CollectLayers(element, idCount, layer.members);
        layers.push_back(std::move(layer));
    }
}

// `path` is where the files that the drawing refers to are looked for.
Drawing OpenDrawing(xmlDoc* xml, const std::string& path)
{
    xmlChar* dump = nullptr;
    int size = 0;
    xmlDocDumpMemory(xml, &dump, &size);
    const XmlText text{dump};
    // The stream does not copy the text, so `text` has to be declared first and freed last.
    const Owned<GInputStream, g_object_unref> stream{g_memory_input_stream_new_from_data(text.get(), size, nullptr)};
    const Owned<GFile, g_object_unref> base{g_file_new_for_path(path.c_str())};
    return Drawing{
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, nullptr)};
}

// Cairo's colours are premultiplied, a document's are not.
Pixel Unpremultiply(Pixel pixel)
{
    const unsigned alpha = AlphaOf(pixel);
    // Rounds to the nearest: a channel of 64 at alpha 128 gives (16,320 + 64) / 128 = 128. Alpha 0
    // has no colour to restore and must not be divided by.
    const auto restore = [alpha](unsigned channel) { return alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha; };
    return MakePixel(restore(RedOf(pixel)), restore(GreenOf(pixel)), restore(BlueOf(pixel)), alpha);
}

// Right and bottom are exclusive: a single pixel at (3, 2) gives {3, 2, 4, 3}. An untouched canvas
// leaves both at 0, which AddPicture takes for blank.
GUIRect TouchedArea(const std::vector<Pixel>& canvas, int width, int height)
{
    GUIRect area{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (AlphaOf(canvas[y * width + x]) != 0)
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
        }
    }
    return area;
}

class LayerRenderer
{
public:
    LayerRenderer(RsvgHandle* drawing, int width, int height)
        : m_drawing(drawing), m_width(width), m_height(height), m_document(width, height)
    {}

    // Returns the first layer that turns out blank, which is usually a misspelt reference; null when all is well.
    const Layer* Add(const std::vector<Layer>& layers)
    {
        for (const Layer& layer : layers)
        {
            // Only a layer without members is drawn; one with members becomes a group around
            // theirs.
            if (layer.members.empty())
            {
                if (!AddPicture(layer))
                    return &layer;
                continue;
            }
            m_document.BeginGroup();
            // Leaves the group open, as the caller then gives the document up.
            if (const Layer* blank = Add(layer.members))
                return blank;
            m_document.EndGroup(Utf8ToWide(layer.name)).visible = layer.visible;
        }
        return nullptr;
    }

    PSDWriter TakeDocument() { return std::move(m_document); }

private:
    std::vector<Pixel> Render(const Layer& layer) const
    {
        // Starts transparent, so whatever alpha is not 0 afterwards was drawn by this layer.
        std::vector<Pixel> canvas(m_width * m_height);
        const Owned<cairo_surface_t, cairo_surface_destroy> surface{
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(canvas.data()), CAIRO_FORMAT_ARGB32,
                                                m_width, m_height, m_width * sizeof(Pixel))};
        const Owned<cairo_t, cairo_destroy> context{cairo_create(surface.get())};
        const RsvgRectangle viewport{0, 0, static_cast<double>(m_width), static_cast<double>(m_height)};
        // The result is not checked: an id that cannot be found leaves the canvas transparent, and
        // AddPicture reports that.
        rsvg_handle_render_layer(m_drawing, context.get(), ("#" + layer.id).c_str(), &viewport, nullptr);
        // Completes the drawing into the canvas before it is returned, and ends the surface's use
        // of its memory.
        cairo_surface_finish(surface.get());
        return canvas;
    }

    bool AddPicture(const Layer& layer)
    {
        const std::vector<Pixel> canvas = Render(layer);
        const GUIRect area = TouchedArea(canvas, m_width, m_height);
        if (area.IsEmpty())
            return false;

        std::vector<Pixel> pixels;
        for (int y = area.top; y < area.bottom; ++y)
        {
            const std::span row{&canvas[y * m_width + area.left], static_cast<std::size_t>(area.Width())};
            std::ranges::transform(row, std::back_inserter(pixels), Unpremultiply);
        }
        // A hidden layer was drawn all the same; here it becomes hidden again, with its picture
        // kept.
        m_document.AddLayer(Utf8ToWide(layer.name), area, std::move(pixels)).visible = layer.visible;
        return true;
    }

    // Borrowed, so the drawing has to outlive the renderer.
    RsvgHandle* m_drawing;
    int m_width;
    int m_height;
    PSDWriter m_document;
};

} // namespace

std::optional<PSDWriter> RenderLayeredDrawing(const std::string& path, std::ostream& errors)
{
    // The XML parser reports its own errors, with their line numbers.
    const XmlDocument xml{xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET)};
    if (!xml)
        return std::nullopt;

    std::vector<Layer> layers;
    int idCount = 0;
    CollectLayers(xmlDocGetRootElement(xml.get()), idCount, layers);

    const Drawing drawing = OpenDrawing(xml.get(), path);
    double width = 0;
    double height = 0;
    if (!drawing || !rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &width, &height) || layers.empty())
    {
        errors << path << ": not an SVG drawing with a width, a height and labelled layers\n";
        return std::nullopt;
    }

    // Rounded up, so a width of 100.2 gets 101 pixels and its last fraction is not cut off.
    LayerRenderer renderer{drawing.get(), static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    if (const Layer* blank = renderer.Add(layers))
    {
        errors << path << ": the layer \"" << blank->name << "\" is blank\n";
        return std::nullopt;
    }
    return renderer.TakeDocument();
}

} // namespace ovra
