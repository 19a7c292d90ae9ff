# Warnings apply to our own targets only; library headers are included as system headers.
function(vt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
