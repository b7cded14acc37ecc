// bitmapfont: writes the engine's XML bitmap font for a TrueType font at a pixel size: one PNG
// page of white glyphs on transparent ground and the XML table of their rectangles.
//
//   bitmapfont <font.ttf> <pixel size> <out.xml>      (the page is written beside it as .png)
//
// The table is written as UTF-16 with a byte-order mark: the engine's XML reader takes a file
// without one as 8-bit text, which would break every letter beyond ASCII (Ä, Ö, Ü, ß, ...).
// The characters: printable ASCII, Latin-1 and Latin Extended-A, which cover the German names
// of the cities and of their neighbours in capitals.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int PageWidth = 512;

struct Glyph
{
  char32_t code;
  int x, y, w, h;
};

std::vector<char32_t> Characters()
{
  std::vector<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7F; ++c)
    codes.push_back(c);
  for (char32_t c = 0xA0; c < 0x180; ++c)
    if (c != 0xAD)
      codes.push_back(c);
  return codes;
}

void AppendUtf16(std::u16string& out, const std::string& ascii)
{
  for (char c : ascii)
    out.push_back(static_cast<char16_t>(c));
}

std::string Escaped(char32_t c)
{
  switch (c)
  {
  case '"':
    return "&quot;";
  case '&':
    return "&amp;";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  default:
    return std::string();
  }
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::fprintf(stderr, "usage: bitmapfont <font.ttf> <pixel size> <out.xml>\n");
    return 2;
  }
  const int pixels = std::atoi(argv[2]);
  const std::string xmlPath = argv[3];
  const std::string pngPath = xmlPath.substr(0, xmlPath.rfind('.')) + ".png";
  const std::string pngName = pngPath.substr(pngPath.rfind('/') + 1);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (pixels <= 0 || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
  {
    std::fprintf(stderr, "bitmapfont: cannot use the font '%s' at %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  const int lineHeight = ascent + descent;

  // Lays the glyph cells out in rows of the page, one pixel apart.
  std::vector<Glyph> glyphs;
  int x = 0, y = 0;
  for (const char32_t code : Characters())
  {
    if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
      continue;
    const int advance = static_cast<int>((face->glyph->advance.x + 63) >> 6);
    if (x + advance + 1 > PageWidth)
    {
      x = 0;
      y += lineHeight + 1;
    }
    glyphs.push_back(Glyph{code, x, y, advance, lineHeight});
    x += advance + 1;
  }
  int pageHeight = 16;
  while (pageHeight < y + lineHeight + 1)
    pageHeight *= 2;

  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PageWidth, pageHeight);
  cairo_surface_flush(page);
  unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  for (const Glyph& glyph : glyphs)
  {
    FT_Load_Char(face, glyph.code, FT_LOAD_RENDER);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = glyph.x + face->glyph->bitmap_left;
    const int top = glyph.y + ascent - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned col = 0; col < bitmap.width; ++col)
      {
        const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
        // Ink outside the cell would show in the neighbour's cell.
        if (px < glyph.x || px >= glyph.x + glyph.w || py < glyph.y || py >= glyph.y + glyph.h)
          continue;
        const unsigned char alpha = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
        unsigned char* to = data + py * stride + px * 4;
        // Premultiplied white.
        to[0] = to[1] = to[2] = to[3] = alpha;
      }
  }
  cairo_surface_mark_dirty(page);
  if (cairo_surface_write_to_png(page, pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
  {
    std::fprintf(stderr, "bitmapfont: cannot write '%s'\n", pngPath.c_str());
    return 1;
  }
  cairo_surface_destroy(page);

  std::u16string text;
  text.push_back(0xFEFF);
  AppendUtf16(text, "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n  <Texture index=\"0\" filename=\"" + pngName +
                      "\" hasAlpha=\"true\" />\n");
  for (const Glyph& glyph : glyphs)
  {
    AppendUtf16(text, "  <c c=\"");
    const std::string escaped = Escaped(glyph.code);
    if (escaped.empty())
      text.push_back(static_cast<char16_t>(glyph.code));
    else
      AppendUtf16(text, escaped);
    AppendUtf16(text, "\" r=\"" + std::to_string(glyph.x) + ", " + std::to_string(glyph.y) + ", " +
                        std::to_string(glyph.x + glyph.w) + ", " + std::to_string(glyph.y + glyph.h) + "\" />\n");
  }
  AppendUtf16(text, "</font>\n");
  FILE* out = std::fopen(xmlPath.c_str(), "wb");
  if (out == nullptr)
  {
    std::fprintf(stderr, "bitmapfont: cannot write '%s'\n", xmlPath.c_str());
    return 1;
  }
  for (const char16_t unit : text)
  {
    std::fputc(unit & 0xFF, out);
    std::fputc(unit >> 8, out);
  }
  const bool written = std::fclose(out) == 0;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  std::printf("bitmapfont: %zu characters, %d pixels high, page %d x %d\n", glyphs.size(), lineHeight, PageWidth,
              pageHeight);
  return written ? 0 : 1;
}
