// A darkening blur along one direction, up to 12 pixels each way.
precision mediump float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 resolution;  // of the texture, in pixels
uniform vec2 direction;
uniform float radius;
uniform float isDark;

void main() {
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (float x = -12.0; x <= 12.0; x += 1.0) {
        float weight = max(0.0, radius - abs(x));
        sum += texture2D(u_texture, v_uv + x * direction / resolution).rgb * weight;
        weights += weight;
    }
    vec3 mean = weights > 0.0 ? sum / weights : texture2D(u_texture, v_uv).rgb;
    gl_FragColor = vec4(mean * (1.0 - radius / 25.0 * isDark), 1.0) * v_color;
}
