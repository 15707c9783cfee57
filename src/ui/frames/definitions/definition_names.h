#pragma once
// Every spelling of the frame definition language, chosen once: the scanner reads these, the
// parser and the writer print them, and the files in data/ are written with them (data/README.md
// lists them). Keywords are matched with regard to case; type names, definition names, string keys
// and layer names without.

#include <cstdint>

#include "ui/frames/definitions/definition_tokens.h"

namespace tessera::definition_names {

// Keyword spellings by token number, from 259 on. Keywords marked Unused belong to no attribute
// yet; they stay reserved so that the numbers of the others never move.
inline constexpr const char* kKeywords[kKeywordCount] = {
    "ImageLayer",              // 259
    "TextLayer",               // 260
    "BackdropStyle",           // 261
    "Include",                 // 262
    "State",                   // 263
    "UseBackdrop",             // 264
    "AddBackdrop",             // 265
    "TopImage",                // 266
    "ValuePair",               // 267
    "ValueRange",              // 268
    "StateOffset",             // 269
    "FourStates",              // 270
    "StyleNumbers",            // 271
    "StyleFont",               // 272
    "StyleSetting",            // 273
    "StyleColour",             // 274
    "StyleShadowOffset",       // 275
    "StyleJustify",            // 276
    "Unused277",               // 277
    "Unused278",               // 278
    "Define",                  // 279
    "Strings",                 // 280
    "AddImage",                // 281
    "AddText",                 // 282
    "Unused283",               // 283
    "Alpha",                   // 284
    "DrawMode",                // 285
    "Place",                   // 286
    "LocalNames",              // 287
    "Unused288",               // 288
    "Background",              // 289
    "TileBackground",          // 290
    "Insets",                  // 291
    "CornerFile",              // 292
    "EdgePieces",              // 293
    "CornerSize",              // 294
    "TileSize",                // 295
    "EdgeFile1",               // 296
    "EdgeFile4",               // 297
    "EdgeFile2",               // 298
    "EdgeFile8",               // 299
    "SplitEdges",              // 300
    "JoinedEdgeFile",          // 301
    "EdgeFile",                // 302
    "MirrorEdges",             // 303
    "ModelListFile",           // 304
    "Sequence",                // 305
    "ModelScale",              // 306
    "TextChild",               // 307
    "TextOffset",              // 308
    "Camera",                  // 309
    "CameraDistance",          // 310
    "FarClip",                 // 311
    "CameraAngle",             // 312
    "Target",                  // 313
    "CameraRotation",          // 314
    "Position",                // 315
    "ScrollBarChild",          // 316
    "EditBoxChild",            // 317
    "ScrollStep",              // 318
    "ScrollDelay",             // 319
    "ControlValue",            // 320
    "Checked",                 // 321
    "CheckMark",               // 322
    "DisabledCheckMark",       // 323
    "Colour",                  // 324
    "ControlFile",             // 325
    "Behaviour",               // 326
    "NormalBackdrop",          // 327
    "PushedBackdrop",          // 328
    "DisabledBackdrop",        // 329
    "DisabledPushedBackdrop",  // 330
    "FocusHighlight",          // 331
    "MouseHighlight",          // 332
    "HotKey",                  // 333
    "Unused334",               // 334
    "Unused335",               // 335
    "Unused336",               // 336
    "Model",                   // 337
    "DecorateFileNames",       // 338
    "BackdropChild",           // 339
    "FirstButton",             // 340
    "SecondButton",            // 341
    "Unused342",               // 342
    "Inherited",               // 343
    "EditBorder",              // 344
    "SelectionColour",         // 345
    "EditText",                // 346
    "EditTextColour",          // 347
    "EditTextOffset",          // 348
    "EditTextChild",           // 349
    "CursorBlink",             // 350
    "MaxLength",               // 351
    "Concealed",               // 352
    "ConcealedAlways",         // 353
    "CursorColour",            // 354
    "File",                    // 355
    "FogEntry",                // 356
    "FogColour",               // 357
    "FogStart",                // 358
    "FogEnd",                  // 359
    "FogSlots",                // 360
    "Fog",                     // 361
    "Unused362",               // 362
    "Font",                    // 363
    "TextColour",              // 364
    "FontHeight",              // 365
    "HighlightColour",         // 366
    "DisabledColour",          // 367
    "JustifyH",                // 368
    "JustifyV",                // 369
    "JustifyOffset",           // 370
    "ShadowColour",            // 371
    "ShadowOffset",            // 372
    "TopAligned",              // 373
    "MiddleAligned",           // 374
    "BottomAligned",           // 375
    "LeftAligned",             // 376
    "Centred",                 // 377
    "RightAligned",            // 378
    "TextFlags",               // 379
    "TextValue",               // 380
    "FrameFont",               // 381
    "Options",                 // 382
    "Unused383",               // 383
    "Height",                  // 384
    "FileColour",              // 385
    "Mode",                    // 386
    "FileName",                // 387
    "BlendMode",               // 388
    "Outset",                  // 389
    "Depth",                   // 390
    "OutlineThickness",        // 391
    "Unused392",               // 392
    "Id",                      // 393
    "From",                    // 394
    "WithChildren",            // 395
    "Unused396",               // 396
    "Style",                   // 397
    "Light",                   // 398
    "Direction",               // 399
    "LightSlots",              // 400
    "Lights",                  // 401
    "LightPosition",           // 402
    "Ambient",                 // 403
    "Intensity",               // 404
    "Diffuse",                 // 405
    "Attenuation",             // 406
    "ListItem",                // 407
    "Unused408",               // 408
    "Unused409",               // 409
    "ItemHeight",              // 410
    "ListOptions",             // 411
    "ItemGap",                 // 412
    "ListScrollBar",           // 413
    "FirstColour",             // 414
    "SecondColour",            // 415
    "MenuItemHeight",          // 416
    "MenuColour",              // 417
    "MenuBorder",              // 418
    "MenuInset",               // 419
    "MenuItem",                // 420
    "Unused421",               // 421
    "LineLayout",              // 422
    "LineSpacing",             // 423
    "Unused424",               // 424
    "Unused425",               // 425
    "Unused426",               // 426
    "CopyAs",                  // 427
    "PopupTextButton",         // 428
    "PopupButton",             // 429
    "PopupMenu",               // 430
    "ButtonOffset",            // 431
    "TrackFile",               // 432
    "DecreaseButton",          // 433
    "ThumbFile",               // 434
    "IncreaseButton",          // 435
    "CheckBoxItem",            // 436
    "FirstPair",               // 437
    "SecondPair",              // 438
    "AllPoints",               // 439
    "Anchor",                  // 440
    "South",                   // 441
    "SouthWest",               // 442
    "SouthEast",               // 443
    "Centre",                  // 444
    "North",                   // 445
    "NorthEast",               // 446
    "NorthWest",               // 447
    "West",                    // 448
    "East",                    // 449
    "Unused450",               // 450
    "SliderFile",              // 451
    "Minimum",                 // 452
    "Maximum",                 // 453
    "Step",                    // 454
    "Value",                   // 455
    "Horizontal",              // 456
    "Vertical",                // 457
    "Marked",                  // 458
    "ThumbButton",             // 459
    "TextAreaScrollBar",       // 460
    "LineGap",                 // 461
    "TextInset",               // 462
    "TextMargin",              // 463
    "MaxLines",                // 464
    "Range",                   // 465
    "BarModel",                // 466
    "BarMode",                 // 467
    "FocusGroup",              // 468
    "FocusCycle",              // 469
    "NextFocus",               // 470
    "TakeFocus",               // 471
    "Text",                    // 472
    "Setting",                 // 473
    "TexCoords",               // 474
    "Tooltip",                 // 475
    "UseImage",                // 476
    "UseText",                 // 477
    "Unused478",               // 478
    "Unused479",               // 479
    "Width",                   // 480
    "Unused481",               // 481
    "NormalImage",             // 482
    "PushedImage",             // 483
    "DisabledImage",           // 484
    "FourthImage",             // 485
    "SingleImage",             // 486
    "NormalLabel",             // 487
    "PushedLabel",             // 488
    "DisabledLabel",           // 489
};

// Texts of the token classes in messages.
inline constexpr const char* kEndText = "end of file";
inline constexpr const char* kIntegerText = "integer";
inline constexpr const char* kRealText = "number";
inline constexpr const char* kStringText = "string";
inline constexpr const char* kIdentifierText = "name";

// The 27 characters that are tokens of their own.
inline constexpr const char kSingleCharacters[] = ",{}()[];:=+-*/.<>!?@#$%&|~^";
// Block comments; nothing else is a comment.
inline constexpr const char kCommentOpen[] = "/*";
inline constexpr const char kCommentClose[] = "*/";
// Integers: decimal, 0x and hexadecimal digits, 0 and octal digits; reals have a point or an
// exponent. Both may start with '-'.

// Draw modes of an image layer (keyword DrawMode), giving 0, 2, 1 and 3 in this order.
inline constexpr const char* kDrawModeWords[4] = {"Solid", "Blend", "Additive", "Masked"};
inline constexpr int kDrawModeValues[4] = {0, 2, 1, 3};
// The four named states of a state block, giving 0, 2, 3 and 4.
inline constexpr const char* kStateWords[4] = {"Base", "Art", "Cover", "Glow"};
inline constexpr int kStateValues[4] = {0, 2, 3, 4};

// The nine point keywords in FramePoint order (0 top-left ... 8 bottom-right).
inline constexpr int kPointKeywords[9] = {447, 445, 446, 448, 444, 449, 442, 441, 443};

// Backdrop edge pieces (keyword EdgePieces), one bit each.
struct NamedBit {
    const char* name;
    std::uint32_t bit;
};
inline constexpr NamedBit kEdgePieces[8] = {
    {"LeftEdge", 0x1},     {"RightEdge", 0x2},      {"TopEdge", 0x4},           {"BottomEdge", 0x8},
    {"TopLeftCorner", 0x10}, {"TopRightCorner", 0x20}, {"BottomLeftCorner", 0x40}, {"BottomRightCorner", 0x80},
};
// Frame style names (keyword Style), option names (keyword Options) and the font flag (the third
// value of FrameFont).
inline constexpr NamedBit kStyleNames[7] = {
    {"Hidden", 0x1},     {"NoInput", 0x2},     {"Clipped", 0x4},     {"Topmost", 0x8},
    {"Modal", 0x10},     {"Draggable", 0x20},  {"Sized", 0x40},
};
inline constexpr NamedBit kOptionNames[11] = {
    {"Tooltips", 0x1},   {"Sound", 0x2},        {"Repeat", 0x4},      {"Scale", 0x8},
    {"Fade", 0x10},      {"Wrap", 0x20},        {"Outline", 0x40},    {"KeepAspect", 0x80},
    {"Cached", 0x100},   {"Stretch", 0x200},    {"Highlight", 0x400},
};
inline constexpr NamedBit kFontFlag = {"Bold", 0x1};
// Control behaviours (keyword Behaviour), each written back only by the classes its selector type
// (a definition type index) covers.
struct BehaviourName {
    const char* name;
    std::uint32_t bit;
    int selectorType;
};
inline constexpr BehaviourName kBehaviourNames[11] = {
    {"Highlight", 0x01, 2},       {"ClickOnPress", 0x02, 2},   {"SendRelease", 0x04, 2},
    {"Drag", 0x08, 2},            {"FocusHighlight", 0x10, 2}, {"MouseOverHighlight", 0x40, 2},
    {"NoFocus", 0x80, 2},         {"StayUp", 0x200, 3},        {"TextHighlight", 0x100, 6},
    {"SingleCheck", 0x200, 14},   {"CheckAll", 0x400, 14},
};
// Text flags (keyword TextFlags).
inline constexpr NamedBit kTextFlagNames[8] = {
    {"OneLine", 0x1},    {"Shadow", 0x4},           {"Fit", 0x8},        {"Clip", 0x10},
    {"Outline", 0x20},   {"UseDisabledColour", 0x80}, {"Password", 0x100}, {"HighlightUnderMouse", 0x200},
};
// Named choices: the first and second choice of a file frame (keywords Mode and BlendMode) and the
// mode of a value bar (keyword BarMode).
struct NamedValue {
    const char* name;
    std::int32_t value;
};
inline constexpr NamedValue kFileModeNames[3] = {{"Outline", 1}, {"SolidColour", 2}, {"ImageFile", 3}};
inline constexpr NamedValue kFileBlendNames[6] = {{"Opaque", 0}, {"AlphaKey", 1}, {"Blend", 2},
                                                  {"Additive", 3}, {"Modulate", 4}, {"Modulate2x", 5}};
inline constexpr std::int32_t kDefaultFileMode = 3;
inline constexpr std::int32_t kDefaultFileBlend = 2;
inline constexpr NamedValue kBarModeNames[3] = {{"NoText", 0}, {"TooltipText", 1}, {"CentredText", 2}};
inline constexpr std::int32_t kDefaultBarMode = 0;
// List box items (keyword ListItem) and the list box option (keyword ListOptions).
inline constexpr NamedValue kListItemKinds[2] = {{"Item", 0}, {"Header", 1}};
inline constexpr NamedBit kListOptionNames[1] = {{"MultiSelect", 0x1}};
// Name lists are split at these characters and written joined by the joiner.
inline constexpr const char kNameListSeparators[] = " |,;\t";
inline constexpr const char kNameListJoiner[] = "|";

// The 33 built-in definition type names by type index.
inline constexpr const char* kTypeNames[33] = {
    "Definition",  "Frame",        "Control",      "Button",        "ModelFrame",     "MessageFrame",
    "TextFrame",   "Backdrop",     "TextButton",   "CheckBox",      "EditBox",        "Slider",
    "ValuePair",   "ScrollBar",    "CheckBoxList", "ColouredText",  "ListBox",        "ValueBar",
    "Picture",     "ModelList",    "ButtonBox",    "Menu",          "PopupMenu",      "ScrollEdit",
    "TextArea",    "ValueControl", "LayeredHost",  "Layered",       "LayeredValue",   "LayeredState",
    "LayeredFourState", "LayeredPicture", "LayeredTextStyle",
};

// The frame type aliases registered at start-up (alias, built-in base type): frames of these types
// get creators of their own once the frame classes exist.
struct TypeAliasName {
    const char* alias;
    const char* baseType;
};
inline constexpr TypeAliasName kStartupFrameAliases[11] = {
    {"Panel", "Frame"},
    {"Label", "TextFrame"},
    {"Picture3D", "ModelFrame"},
    {"TooltipButton", "Button"},
    {"TooltipControl", "Control"},
    {"SoundCheckBox", "CheckBox"},
    {"ScreenList", "ListBox"},
    {"MenuMessageDialog", "Frame"},
    {"ReplayOptionsDialog", "Frame"},
    {"ReplayVersionDialog", "Frame"},
    {"CountdownDialog", "Frame"},
};

// Texts the writer emits around a definition and before each child.
inline constexpr const char kWriterHeaderSuffix[] = " {\n";
inline constexpr const char kWriterClose[] = "}\n";
inline constexpr const char kWriterSeparator[] = "\n";
inline constexpr const char kWriterTimeFormat[] = "%Y-%m-%d %H:%M:%S";

// The list of definition files the game loads at start-up (inside the data archives): one file
// name per line.
inline constexpr const char* kDefinitionListFile = "ui\\frames\\frame_files.list";
// List-file entries are separated by these characters.
inline constexpr const char kListSeparators[] = "\r\n";

}  // namespace tessera::definition_names
