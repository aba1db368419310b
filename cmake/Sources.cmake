# Collects the C++ sources below the current folder.
function(voroziz_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Makes the shaders and data files below the current folder includable as string literals:
#
#     const char* const kBallShader =
#     #include "Classes/ui/shaders/ball.frag.inc"
#         ;
function(voroziz_embed_texts)
    file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.frag *.vert *.json *.tsv)
    foreach(text ${texts})
        file(READ ${PROJECT_SOURCE_DIR}/${text} content)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/${text}.inc
             CONTENT "R\"embedded(@content@)embedded\"\n" @ONLY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${text})
    endforeach()
endfunction()
