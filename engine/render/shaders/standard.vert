attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;

// Clip-space units to each point of design coordinates.
uniform vec2 u_scale;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
