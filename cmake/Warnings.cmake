# Warnings apply to our own targets only; library headers are included as system headers.
# g++ 12 reports false -Wrestrict, -Warray-bounds and -Wstringop-overflow/-overread positives inside
# std::string and std::vector once it inlines them at -O2 and above (GCC bugs 105329, 105651,
# 106199); those three stay off for g++ in the optimised builds.
function(vt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
endfunction()

# Heavy library headers every translation unit uses, compiled once per target.
function(vt_precompile target)
  target_precompile_headers(${target} PRIVATE
    <string> <vector> <memory> <functional> <map>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
endfunction()
